#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"

namespace sk {

// A button that opens a fixed address.
class OpenURL : public MonoBehaviour {
public:
    std::string url = "url";

    void Start() override;
    void Open();
};

// Shows and hides a panel from buttons.
class PanelScript : public MonoBehaviour {
public:
    Handle<GameObject> panel;

    static void DeclareMessages(MessageTable& t);
    void ShowPanel();
    void HidePanel();
};

// A button that shows an object for a while.
class ShowHideObjectOnButtonClick : public MonoBehaviour {
public:
    Handle<GameObject> objectToShow;
    Handle<Button> button;
    float hideDelay = 2.0f;

    static void DeclareMessages(MessageTable& t);
    void Start() override;
    void ShowObject();
    void HideObject();
};

class SceneObjectUtils {
public:
    // Whether the object and all its parents are active.
    static bool IsActiveInHierarchy(const GameObject* object);
};

}  // namespace sk

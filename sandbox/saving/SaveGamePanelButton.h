#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// The match screen's control that shows and hides the save panel (which
// hides itself after a save).
class SaveGamePanelButton : public MonoBehaviour {
public:
    Handle<GameObject> panel;

    static void DeclareMessages(MessageTable& t);

    void TogglePanel();
    void ClosePanel();
};

}  // namespace sk

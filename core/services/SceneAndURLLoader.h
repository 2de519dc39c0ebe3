#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Button handlers that load a scene (unpausing the game first) or open a link.
// The pause menu is the first script among its children that answers
// "ResumeGame"; it is looked up once, when this component is created.
class SceneAndURLLoader : public MonoBehaviour {
public:
    static void DeclareMessages(MessageTable& t);

    void Awake() override;

    void LoadSceneByName(std::string sceneName);
    void OpenLink(std::string url);

    MonoBehaviour* pauseMenu() const { return pauseMenu_.Get(); }

private:
    Handle<MonoBehaviour> pauseMenu_;
};

}  // namespace sk

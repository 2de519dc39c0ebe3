/*
 * Two handlers are registered by name for scene buttons. Loading a scene first sends the resume
 * message to the script found in Awake; opening a link goes straight to the platform.
 */
#include "core/services/SceneAndURLLoader.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace sk {

namespace {
constexpr const char* kResumeGame = "ResumeGame";
}

void SceneAndURLLoader::DeclareMessages(MessageTable& t) {
    t.Add("LoadSceneByName", &SceneAndURLLoader::LoadSceneByName);
    t.Add("OpenLink", &SceneAndURLLoader::OpenLink);
}

void SceneAndURLLoader::Awake() {
    // The true argument includes inactive children, as the pause window is normally hidden when
    // this runs.
    for (MonoBehaviour* script : GetComponentsInChildren<MonoBehaviour>(true)) {
        if (script != this && script->messages().Has(kResumeGame)) {
            pauseMenu_ = script;
            break;
        }
    }
}

void SceneAndURLLoader::LoadSceneByName(std::string sceneName) {
    // Without a pause menu the handle is empty and the scene loads directly.
    if (pauseMenu_)
        pauseMenu_->CallMessage(kResumeGame);
    SceneManager::LoadScene(sceneName);
}

void SceneAndURLLoader::OpenLink(std::string url) {
    // The device refuses anything but well-formed http and https links.
    Application::OpenURL(url);
}

}  // namespace sk

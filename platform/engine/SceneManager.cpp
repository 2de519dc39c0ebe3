/*
 * Passes script calls to the scene system of whichever world is current; a change of current world
 * therefore changes the scenes, and the event, reached.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"

namespace sk {

bool SceneManager::LoadScene(std::string_view name) {
    return detail::CurrentWorldOrDie().scenes().LoadScene(name);
}

Scene SceneManager::GetActiveScene() {
    return Scene{detail::CurrentWorldOrDie().scenes().activeSceneName()};
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    return detail::CurrentWorldOrDie().scenes().sceneLoaded;
}

}  // namespace sk

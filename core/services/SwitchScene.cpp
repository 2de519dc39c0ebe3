/*
 * Registers one handler by name; it asks the scene manager for the scene in targetSceneName.
 */
#include "core/services/SwitchScene.h"

#include "platform/engine/SceneManager.h"

namespace sk {

void SwitchScene::DeclareMessages(MessageTable& t) {
    t.Add("SwitchToTargetScene", &SwitchScene::SwitchToTargetScene);
}

void SwitchScene::SwitchToTargetScene() {
    SceneManager::LoadScene(targetSceneName);
}

}  // namespace sk

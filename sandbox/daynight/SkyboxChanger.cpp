/*
 * Steps through a list of skies, one per button press or direct ChangeSkybox call, and puts each
 * into the render settings or its colour onto the main camera. Start remembers the scene's sky so
 * that RestoreStartingSkybox can bring it back.
 */
#include "sandbox/daynight/SkyboxChanger.h"

#include "platform/engine/Debug.h"
#include "platform/media/Camera.h"
#include "platform/media/RenderSettings.h"

namespace sk {

void SkyboxChanger::Start() {
    if (std::shared_ptr<Material> sky = RenderSettings::skybox())
        startingSkybox_ = std::move(sky);
    if (Button* button = changeSkyboxButton.Get())
        button->onClick.AddListener(*this, [this] { ChangeSkybox(); });
    else
        Debug::LogWarning(kNoButtonWarning);
}

void SkyboxChanger::OnDestroy() {
    if (Button* button = changeSkyboxButton.Get())
        button->onClick.RemoveListeners(*this);
}

void SkyboxChanger::ChangeSkybox() {
    if (skyboxes.empty()) {
        Debug::LogError(kNoSkyboxesError);
        return;
    }
    // Signed, because a negative index mixed with an unsigned size would wrap to a huge number.
    // With three skies, -5 becomes (-4 % 3 + 3) % 3 = 2.
    const int count = static_cast<int>(skyboxes.size());
    // A negative index (set in the scene) still lands inside the list.
    currentIndex = ((currentIndex + 1) % count + count) % count;
    const std::shared_ptr<Material>& sky = skyboxes[static_cast<std::size_t>(currentIndex)];
    if (useRenderSettings) {
        RenderSettings::SetSkybox(sky);
        return;
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        Debug::LogError(kNoCameraError);
        return;
    }
    // An empty entry leaves the background as it was, though the index has moved on.
    if (sky)
        camera->SetBackgroundColor(sky->color());
}

void SkyboxChanger::RestoreStartingSkybox() {
    if (useRenderSettings)
        RenderSettings::SetSkybox(startingSkybox_);
    else
        Debug::LogWarning(kNoRestoreWarning);
}

}  // namespace sk

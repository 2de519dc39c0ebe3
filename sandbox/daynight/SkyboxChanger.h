#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Material.h"
#include "platform/ui/Button.h"

namespace sk {

// The sky button: each press shows the next sky of the list (the scene's sky,
// or the main camera's background colour), on this client only.
class SkyboxChanger : public MonoBehaviour {
public:
    static constexpr const char* kNoButtonWarning =
        "SkyboxChanger: No button assigned.  You can trigger the change via code "
        "(SkyboxChanger.ChangeSkybox()).";
    static constexpr const char* kNoSkyboxesError =
        "SkyboxChanger: No skyboxes assigned in the skyboxes array!";
    static constexpr const char* kNoCameraError =
        "SkyboxChanger: No Main Camera found in the scene!";
    static constexpr const char* kNoRestoreWarning =
        "SkyboxChanger:  Restoring original camera color is not implemented because "
        "useRenderSettings is false.";

    std::vector<std::shared_ptr<Material>> skyboxes;
    bool useRenderSettings = true;
    int currentIndex = 0;
    Handle<Button> changeSkyboxButton;

    void Start() override;
    void OnDestroy() override;

    void ChangeSkybox();
    void RestoreStartingSkybox();
    const std::shared_ptr<Material>& startingSkybox() const { return startingSkybox_; }

private:
    std::shared_ptr<Material> startingSkybox_;
};

}  // namespace sk

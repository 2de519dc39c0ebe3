#pragma once

#include <vector>

#include "platform/engine/DisplaySettings.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace sk {

// The settings screen's resolution, full-screen, vertical-sync, quality and
// shadow widgets. Each change applies the setting and keeps it; the kept
// values are applied again at every start (and by ApplyStored at launch).
class GraphicsSettingsManager : public MonoBehaviour {
public:
    static constexpr const char* kResolution = "Resolution";
    static constexpr const char* kFullscreen = "Fullscreen";
    static constexpr const char* kVSync = "VSync";
    static constexpr const char* kQuality = "Quality";
    static constexpr const char* kShadows = "Shadows";

    Handle<Dropdown> resolutionDropdown;
    Handle<Dropdown> qualityDropdown;
    Handle<Dropdown> shadowDropdown;
    Handle<Toggle> fullscreenToggle;
    Handle<Toggle> vsyncToggle;
    std::vector<Resolution> resolutions;

    void Start() override;
    void OnDestroy() override;

    void FillResolutions();
    void LoadSettings();
    void SetResolution(int index);
    void SetFullscreen(bool on);
    void SetVSync(bool on);
    void SetQuality(int level);
    void SetShadows(int mode);

    // The six kept settings applied to the current world's display, without
    // any widget (the game's start, before a settings screen exists).
    static void ApplyStored();

private:
    void Bind();
};

}  // namespace sk

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DisplaySettings.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace sk {

// Picks the widest display mode of the chosen aspect (or computes one). Every
// start applies 16:9; the aspect is not kept.
class AspectRatioChanger : public MonoBehaviour {
public:
    static constexpr const char* kDefaultOption = "16:9 (Default)";

    Handle<Dropdown> aspectRatioDropdown;
    Handle<Text> currentResolutionText;
    std::vector<std::pair<std::string, float>> aspectRatios{
        {"4:3", 1.3333334f}, {kDefaultOption, 1.7777778f}, {"16:10", 1.6f}};

    void Start() override;
    void OnDestroy() override;
    void FillAspectOptions();
    void OnAspectSelected(int option);
    void ApplyAspect(float aspect);
    // The widest mode within 0.01 of `aspect`; 0 x 0 when none is.
    Resolution FindResolutionForAspect(float aspect) const;
    void ShowCurrentResolution();
};

}  // namespace sk

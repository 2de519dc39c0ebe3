/*
 * Holds one world's display and quality choices, clamping or refusing bad values as they are set.
 * QualitySettings forwards to the current world's instance, while the screen size itself is kept
 * in the world's InputState. A change counter tells a window that there is something to apply.
 */
#include "platform/engine/DisplaySettings.h"

#include <algorithm>

#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sk {

// Level 3 is the fourth name, "High".
DisplaySettings::DisplaySettings(World& world)
    : world_(world),
      resolutions_{{800, 600, 60},  {1024, 768, 60}, {1280, 720, 60},
                   {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}},
      qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"},
      qualityLevel_(3) {}

DisplaySettings& DisplaySettings::Of(World& world) {
    return world.Service<DisplaySettings>();
}

DisplaySettings& DisplaySettings::Current() {
    return Of(detail::CurrentWorldOrDie());
}

// Drops modes with a side below 1, then sorts by width and height. The sort is stable, so modes of
// equal size that differ in refresh rate keep their given order.
void DisplaySettings::SetResolutions(std::vector<Resolution> list) {
    std::erase_if(list, [](const Resolution& r) { return r.width < 1 || r.height < 1; });
    std::stable_sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    resolutions_ = std::move(list);
}

void DisplaySettings::SetFullScreen(bool on) {
    if (fullScreen_ == on)
        return;
    fullScreen_ = on;
    ++changes_;
}

// A refused size returns before anything is touched, the full-screen flag included. A refresh rate
// of 0 or less keeps the current one.
void DisplaySettings::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width < 1 || height < 1)
        return;
    fullScreen_ = fullScreen;
    if (refreshRate > 0)
        refreshRate_ = refreshRate;
    InputState& input = world_.input();
    // SetScreen takes the density as well, so the present value is passed back unchanged.
    input.SetScreen(width, height, input.screenDpi());
    ++changes_;
}

void DisplaySettings::SetVSyncCount(int count) {
    vSyncCount_ = std::clamp(count, 0, 4);
    ++changes_;
}

// With six names, a request for 9 gives 5 and -1 gives 0, so the level stays a valid index into
// the names.
void DisplaySettings::SetQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void DisplaySettings::SetShadows(ShadowQuality shadows) {
    shadows_ = shadows;
}

void DisplaySettings::SetTextureMipmapLimit(int limit) {
    textureLimit_ = std::clamp(limit, 0, 3);
}

int QualitySettings::GetQualityLevel() {
    return DisplaySettings::Current().qualityLevel();
}
// The second argument is accepted but has no effect.
void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    DisplaySettings::Current().SetQualityLevel(level);
}
const std::vector<std::string>& QualitySettings::names() {
    return DisplaySettings::Current().qualityNames();
}
ShadowQuality QualitySettings::shadows() {
    return DisplaySettings::Current().shadows();
}
void QualitySettings::SetShadows(ShadowQuality shadows) {
    DisplaySettings::Current().SetShadows(shadows);
}
int QualitySettings::vSyncCount() {
    return DisplaySettings::Current().vSyncCount();
}
void QualitySettings::SetVSyncCount(int count) {
    DisplaySettings::Current().SetVSyncCount(count);
}
int QualitySettings::globalTextureMipmapLimit() {
    return DisplaySettings::Current().textureMipmapLimit();
}
void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
    DisplaySettings::Current().SetTextureMipmapLimit(limit);
}

}  // namespace sk

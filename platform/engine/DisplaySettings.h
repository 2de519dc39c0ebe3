#pragma once

#include <string>
#include <vector>

namespace sk {

class World;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

// One world's display and quality settings, as game code sets them (through
// Screen and QualitySettings) and a window applies them: the resolution and
// full-screen mode asked for, vertical sync, the quality level, the shadow
// mode and the texture size limit. Headless, a resolution request takes
// effect at once on the world's screen size.
class DisplaySettings {
public:
    explicit DisplaySettings(World& world);

    static DisplaySettings& Of(World& world);
    // The current world's settings (aborts outside a world).
    static DisplaySettings& Current();

    // The modes the display offers, smallest first (a window fills it from
    // the display; headless a fixed list of common sizes).
    const std::vector<Resolution>& resolutions() const { return resolutions_; }
    void SetResolutions(std::vector<Resolution> list);

    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);
    // Sets the screen size (and full-screen mode); sizes below 1 are refused.
    void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    int refreshRate() const { return refreshRate_; }
    // Raised by every change, for the window to apply: counts changes.
    int changeCount() const { return changes_; }

    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count);  // clamped to 0 .. 4

    const std::vector<std::string>& qualityNames() const { return qualityNames_; }
    int qualityLevel() const { return qualityLevel_; }
    // Clamped to the list of names.
    void SetQualityLevel(int level);
    ShadowQuality shadows() const { return shadows_; }
    void SetShadows(ShadowQuality shadows);
    // Textures are drawn at 1 / 2^limit of their size (0 .. 3).
    int textureMipmapLimit() const { return textureLimit_; }
    void SetTextureMipmapLimit(int limit);

private:
    World& world_;
    std::vector<Resolution> resolutions_;
    bool fullScreen_ = false;
    int refreshRate_ = 60;
    int changes_ = 0;
    int vSyncCount_ = 1;
    std::vector<std::string> qualityNames_;
    int qualityLevel_;
    ShadowQuality shadows_ = ShadowQuality::All;
    int textureLimit_ = 0;
};

// The current world's quality settings.
class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();
    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality shadows);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static int globalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int limit);
};

}  // namespace sk

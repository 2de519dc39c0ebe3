/*
 * Connects the display widgets with the engine's settings and keeps each choice in PlayerPrefs.
 * Start fills the resolution list, applies the kept values and only then binds the widgets, so
 * setting up triggers no change handlers. From then on a widget change goes to its Set method,
 * which applies the value and stores it. ApplyStored takes the same keys straight to the engine
 * without an instance.
 */
#include "menus/settings/GraphicsSettingsManager.h"

#include "menus/settings/TextureQualityDropdown.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"

namespace sk {

namespace {

// What is kept is a position in the list, not a size, so it has meaning only for a list in the
// order of Screen::resolutions(). An index outside the list changes and stores nothing.
void ApplyResolution(const std::vector<Resolution>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    const Resolution& r = list[static_cast<std::size_t>(index)];
    Screen::SetResolution(r.width, r.height, Screen::fullScreen());
    PlayerPrefs::SetInt(GraphicsSettingsManager::kResolution, index);
}

// Only 0 to 2 may be cast to ShadowQuality. The mode is stored in either case, so readers of the
// key have to check the range again.
void ApplyShadows(int mode) {
    if (mode >= 0 && mode <= 2)
        QualitySettings::SetShadows(static_cast<ShadowQuality>(mode));
    PlayerPrefs::SetInt(GraphicsSettingsManager::kShadows, mode);
}

}  // namespace

void GraphicsSettingsManager::Start() {
    // Must come before LoadSettings: SetResolution checks the kept index against `resolutions`,
    // and an empty list would make it ignore the choice.
    FillResolutions();
    LoadSettings();
    Bind();
}

// The listeners hold `this` and the widgets may outlive this component. A widget that is unset or
// already destroyed is passed over.
void GraphicsSettingsManager::OnDestroy() {
    if (Dropdown* d = resolutionDropdown.Get())
        d->onValueChanged.RemoveListeners(*this);
    if (Dropdown* d = qualityDropdown.Get())
        d->onValueChanged.RemoveListeners(*this);
    if (Dropdown* d = shadowDropdown.Get())
        d->onValueChanged.RemoveListeners(*this);
    if (Toggle* t = fullscreenToggle.Get())
        t->onValueChanged.RemoveListeners(*this);
    if (Toggle* t = vsyncToggle.Get())
        t->onValueChanged.RemoveListeners(*this);
}

void GraphicsSettingsManager::Bind() {
    if (Dropdown* d = resolutionDropdown.Get())
        d->onValueChanged.AddListener(*this, [this](int i) { SetResolution(i); });
    if (Dropdown* d = qualityDropdown.Get())
        d->onValueChanged.AddListener(*this, [this](int i) { SetQuality(i); });
    if (Dropdown* d = shadowDropdown.Get())
        d->onValueChanged.AddListener(*this, [this](int i) { SetShadows(i); });
    if (Toggle* t = fullscreenToggle.Get())
        t->onValueChanged.AddListener(*this, [this](bool on) { SetFullscreen(on); });
    if (Toggle* t = vsyncToggle.Get())
        t->onValueChanged.AddListener(*this, [this](bool on) { SetVSync(on); });
}

void GraphicsSettingsManager::FillResolutions() {
    // Filled even when there is no dropdown, because SetResolution depends on it.
    resolutions = Screen::resolutions();
    Dropdown* dropdown = resolutionDropdown.Get();
    if (dropdown == nullptr)
        return;
    dropdown->ClearOptions();
    std::vector<std::string> options;
    int current = 0;
    const Resolution now = Screen::currentResolution();
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        options.push_back(std::to_string(resolutions[i].width) + " x " +
                          std::to_string(resolutions[i].height));
        // If several entries have the current size, the last one is selected; if none has, the
        // selection stays at entry 0.
        if (resolutions[i].width == now.width && resolutions[i].height == now.height)
            current = static_cast<int>(i);
    }
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(current);
    dropdown->RefreshShownValue();
}

void GraphicsSettingsManager::LoadSettings() {
    // Resolution has no default: without a kept choice the screen is left as it is. The other
    // settings below fall back to a default, and their setters store it, so after the first run
    // those keys exist.
    if (PlayerPrefs::HasKey(kResolution))
        SetResolution(PlayerPrefs::GetInt(kResolution));
    const bool fullscreen = PlayerPrefs::GetInt(kFullscreen, 1) == 1;
    SetFullscreen(fullscreen);
    // The widget is set without notifying, since the value has just been applied and stored.
    if (Toggle* t = fullscreenToggle.Get())
        t->SetIsOnWithoutNotify(fullscreen);
    const bool vsync = PlayerPrefs::GetInt(kVSync, 1) == 1;
    SetVSync(vsync);
    if (Toggle* t = vsyncToggle.Get())
        t->SetIsOnWithoutNotify(vsync);
    // Falls back to the level already active, so a player who never chose one sees no change.
    const int quality = PlayerPrefs::GetInt(kQuality, QualitySettings::GetQualityLevel());
    SetQuality(quality);
    if (Dropdown* d = qualityDropdown.Get())
        d->SetValueWithoutNotify(quality);
    const int shadows = PlayerPrefs::GetInt(kShadows, 2);
    SetShadows(shadows);
    if (Dropdown* d = shadowDropdown.Get())
        d->SetValueWithoutNotify(shadows);
}

void GraphicsSettingsManager::SetResolution(int index) {
    ApplyResolution(resolutions, index);
}

void GraphicsSettingsManager::SetFullscreen(bool on) {
    Screen::SetFullScreen(on);
    PlayerPrefs::SetInt(kFullscreen, on ? 1 : 0);
}

void GraphicsSettingsManager::SetVSync(bool on) {
    QualitySettings::SetVSyncCount(on ? 1 : 0);
    PlayerPrefs::SetInt(kVSync, on ? 1 : 0);
}

void GraphicsSettingsManager::SetQuality(int level) {
    QualitySettings::SetQualityLevel(level, true);
    PlayerPrefs::SetInt(kQuality, level);
}

void GraphicsSettingsManager::SetShadows(int mode) {
    ApplyShadows(mode);
}

// Reads defaults without storing them, unlike LoadSettings. The list is fetched fresh because
// `resolutions` belongs to an instance.
void GraphicsSettingsManager::ApplyStored() {
    if (PlayerPrefs::HasKey(kResolution))
        ApplyResolution(Screen::resolutions(), PlayerPrefs::GetInt(kResolution));
    // Follows the resolution, which is set with the full-screen state of that moment; this line
    // then puts the kept state in force.
    Screen::SetFullScreen(PlayerPrefs::GetInt(kFullscreen, 1) == 1);
    QualitySettings::SetVSyncCount(PlayerPrefs::GetInt(kVSync, 1) == 1 ? 1 : 0);
    if (PlayerPrefs::HasKey(kQuality))
        QualitySettings::SetQualityLevel(PlayerPrefs::GetInt(kQuality), true);
    // Shadows and the texture limit come after the quality level, so their own kept values have
    // the last word.
    const int shadows = PlayerPrefs::GetInt(kShadows, 2);
    if (shadows >= 0 && shadows <= 2)
        QualitySettings::SetShadows(static_cast<ShadowQuality>(shadows));
    // The sixth setting has no widget in this class; TextureQualityDropdown supplies its stored
    // level.
    QualitySettings::SetGlobalTextureMipmapLimit(TextureQualityDropdown::StoredLevel());
}

}  // namespace sk

/*
 * Turns a dropdown choice of aspect ratio into a display resolution. Start fills the list, selects
 * the default entry and applies it by hand; later picks arrive through the dropdown's listener.
 * Both routes go through OnAspectSelected, which finds the ratio by its option text, and then
 * ApplyAspect, which takes a reported mode or computes a height. aspectRatios feeds both the
 * options and the lookup, so after changing it FillAspectOptions has to run again.
 */
#include "menus/settings/RatioChanger.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

namespace sk {

void AspectRatioChanger::Start() {
    Dropdown* dropdown = aspectRatioDropdown.Get();
    if (dropdown == nullptr) {
        Debug::LogError("Aspect Ratio Dropdown не назначен. Назначьте его в инспекторе.");
        SetEnabled(false);
        return;
    }
    FillAspectOptions();
    dropdown->onValueChanged.AddListener(*this, [this](int i) { OnAspectSelected(i); });
    int index = -1;
    for (std::size_t i = 0; i < aspectRatios.size(); ++i) {
        if (aspectRatios[i].first == kDefaultOption)
            index = static_cast<int>(i);
    }
    if (index < 0) {
        if (aspectRatios.empty()) {
            ShowCurrentResolution();
            return;
        }
        index = 0;
    }
    // The silent setter keeps the listener added above from firing, so the default is applied
    // once, by the direct call below.
    dropdown->SetValueWithoutNotify(index);
    dropdown->RefreshShownValue();
    OnAspectSelected(index);
    ShowCurrentResolution();
}

void AspectRatioChanger::OnDestroy() {
    if (Dropdown* dropdown = aspectRatioDropdown.Get())
        dropdown->onValueChanged.RemoveListeners(*this);
}

void AspectRatioChanger::FillAspectOptions() {
    Dropdown* dropdown = aspectRatioDropdown.Get();
    if (dropdown == nullptr)
        return;
    dropdown->ClearOptions();
    std::vector<std::string> options;
    for (const auto& [text, aspect] : aspectRatios)
        options.push_back(text);
    dropdown->AddOptions(options);
}

void AspectRatioChanger::OnAspectSelected(int option) {
    const Dropdown* dropdown = aspectRatioDropdown.Get();
    if (dropdown == nullptr || option < 0 || option >= static_cast<int>(dropdown->options().size()))
        return;
    const std::string& text = dropdown->options()[static_cast<std::size_t>(option)].text;
    // Matches on text rather than index, so the dropdown's order need not follow aspectRatios;
    // with duplicate names the first one wins.
    for (const auto& [name, aspect] : aspectRatios) {
        if (name == text) {
            ApplyAspect(aspect);
            return;
        }
    }
    Debug::LogWarning("Неизвестное соотношение сторон: " + text);
}

Resolution AspectRatioChanger::FindResolutionForAspect(float aspect) const {
    std::vector<Resolution> modes;
    for (const Resolution& r : Screen::resolutions()) {
        // Modes that differ only in refresh rate collapse into the first one reported, whose rate
        // is the one ApplyAspect then sets.
        const bool seen = std::any_of(modes.begin(), modes.end(), [&](const Resolution& m) {
            return m.width == r.width && m.height == r.height;
        });
        if (!seen)
            modes.push_back(r);
    }
    std::stable_sort(modes.begin(), modes.end(),
                     [](const Resolution& a, const Resolution& b) { return a.width > b.width; });
    Resolution best{0, 0, 0};
    for (const Resolution& r : modes) {
        if (r.height <= 0)
            continue;
        const float d =
            std::fabs(static_cast<float>(r.width) / static_cast<float>(r.height) - aspect);
        // The tolerance admits near misses such as 1366x768 (1.7786 against 1.7778) and rejects
        // 1280x1024 for 4:3 (1.25 against 1.3333). The strict width test keeps the first of
        // equally wide modes.
        if (d < 0.01f && r.width > best.width)
            best = r;
    }
    return best;
}

void AspectRatioChanger::ApplyAspect(float aspect) {
    const Resolution r = FindResolutionForAspect(aspect);
    if (r.width > 0 && r.height > 0) {
        Screen::SetResolution(r.width, r.height, Screen::fullScreen(), r.refreshRate);
        Debug::Log(Format::String("Разрешение установлено: {0}x{1} с аспектом {2:F2}", r.width,
                                  r.height,
                                  static_cast<float>(r.width) / static_cast<float>(r.height)));
    } else {
        Debug::LogWarning(
            Format::String("Не удалось найти подходящее разрешение для аспекта {0:F2}.", aspect));
        const Resolution now = Screen::currentResolution();
        const int w = now.width;
        // Keeps the current width and derives the height from it: 2400 / 1.3333334 rounds to 1800.
        // A ratio of zero or less yields height 0, and the resolution then stays as it is.
        const int h =
            aspect > 0.0f ? static_cast<int>(std::nearbyint(static_cast<float>(w) / aspect)) : 0;
        if (w > 0 && h > 0) {
            Screen::SetResolution(w, h, Screen::fullScreen(), now.refreshRate);
            Debug::LogWarning(Format::String(
                "Установлено расчетное разрешение: {0}x{1} для аспекта {2:F2}", w, h, aspect));
        }
    }
    ShowCurrentResolution();
}

void AspectRatioChanger::ShowCurrentResolution() {
    Text* label = currentResolutionText.Get();
    if (label == nullptr)
        return;
    const Resolution now = Screen::currentResolution();
    // A zero height is shown as aspect 0.00 instead of being divided by.
    const float aspect =
        now.height > 0 ? static_cast<float>(now.width) / static_cast<float>(now.height) : 0.0f;
    label->SetText(Format::String("Current Resolution: {0}x{1} (Aspect: {2:F2})", now.width,
                                  now.height, aspect));
}

}  // namespace sk

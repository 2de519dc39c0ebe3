/*
 * Ties a dropdown to the global texture mipmap limit and keeps the choice in PlayerPrefs. Start
 * restores the stored level, applies it and then listens; later picks go through
 * SetTextureQuality, which applies and saves at once.
 */
#include "menus/settings/TextureQualityDropdown.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

// A missing key gives 0, full size; a stored 9 becomes 3, the last option.
int TextureQualityDropdown::StoredLevel() {
    return std::clamp(PlayerPrefs::GetInt(kTextureQuality, 0), 0, kOptionCount - 1);
}

void TextureQualityDropdown::Start() {
    if (!textureDropdown)
        textureDropdown = gameObject().GetComponent<Dropdown>();
    Dropdown* dropdown = textureDropdown.Get();
    if (dropdown == nullptr) {
        Debug::LogError("TextureQualityDropdown: Не найден компонент Dropdown!");
        return;
    }
    FillOptions();
    const int level = StoredLevel();
    dropdown->SetValueWithoutNotify(level);
    dropdown->RefreshShownValue();
    // Also writes the clamped level back, replacing an out-of-range stored one.
    SetTextureQuality(level);
    dropdown->onValueChanged.AddListener(*this, [this](int i) { SetTextureQuality(i); });
}

void TextureQualityDropdown::OnDestroy() {
    if (Dropdown* dropdown = textureDropdown.Get())
        dropdown->onValueChanged.RemoveListeners(*this);
}

void TextureQualityDropdown::FillOptions() {
    if (Dropdown* dropdown = textureDropdown.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions({"Ultra", "High", "Medium", "Low"});
    }
}

// The option index is the limit itself, so the options must stay ordered from largest textures to
// smallest.
void TextureQualityDropdown::SetTextureQuality(int level) {
    QualitySettings::SetGlobalTextureMipmapLimit(level);
    PlayerPrefs::SetInt(kTextureQuality, level);
    PlayerPrefs::Save();
}

}  // namespace sk

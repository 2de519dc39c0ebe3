#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Dropdown.h"

namespace sk {

// Texture size: full, half, a quarter or an eighth, kept on the device.
class TextureQualityDropdown : public MonoBehaviour {
public:
    static constexpr const char* kTextureQuality = "TextureQuality";
    static constexpr int kOptionCount = 4;

    Handle<Dropdown> textureDropdown;

    void Start() override;
    void OnDestroy() override;
    void FillOptions();
    void SetTextureQuality(int level);

    // The kept level, within the options.
    static int StoredLevel();
};

}  // namespace sk

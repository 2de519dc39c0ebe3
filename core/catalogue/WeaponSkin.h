#pragma once

#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Texture2D.h"

namespace sk {

// A weapon skin template: the texture a weapon wears.
class WeaponSkin : public MonoBehaviour {
public:
    std::string weaponId;  // the weapon the skin is for
    std::shared_ptr<Texture2D> skinTexture;
};

}  // namespace sk

#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector2.h"

namespace sk {

// A weapon's recoil pattern: one kick per shot of a burst, scaled per axis.
struct RecoilPatternData {
    std::string weaponName;
    std::vector<Vector2> patternPoints;
    float recoilScaleX = 1.0f;
    float recoilScaleY = 1.0f;
};

}  // namespace sk

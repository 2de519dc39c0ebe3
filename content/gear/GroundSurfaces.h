#pragma once

#include <string_view>

namespace sk {

// The tags of the map's ground colliders that footsteps pick their clips by,
// and which stand-in surface of a level wears which. Header only, so that the
// map scenes name them without linking the character gear.
struct GroundSurfaces {
    static constexpr const char* kGrass = "Grass";
    static constexpr const char* kStone = "Stone";
    static constexpr const char* kWood = "Wood";
    static constexpr const char* kMetal = "Metal";

    // "Untagged" for a surface that sounds like nothing in particular.
    static constexpr const char* TagOf(std::string_view surface) {
        if (surface == "ground")
            return kGrass;
        if (surface == "wall")
            return kStone;
        if (surface == "cover")
            return kWood;
        if (surface == "platform")
            return kMetal;
        return "Untagged";
    }
};

}  // namespace sk

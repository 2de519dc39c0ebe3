#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector3.h"

namespace sk {

// One prop of a saved sandbox map as the map text holds it.
struct SavedMapProp {
    std::uint8_t catId = 0;
    std::uint8_t id = 0;
    std::string prefab;
    Vector3 pos;
    Vector3 rot;  // Euler angles, degrees
};

// The saved map's JSON text: written on one line in the fixed layout other
// copies of the game read, and read back from any JSON with those keys.
class SavedMapText {
public:
    // Above these a text is not a map we wrote: it loads no props.
    static constexpr std::size_t kMaxTextBytes = 1u << 20;
    static constexpr std::size_t kMaxProps = 2000;
    static constexpr int kMaxDepth = 8;

    struct Parsed {
        std::optional<std::string> sceneName;
        std::optional<std::string> title;
        // Set only when every element was read.
        std::optional<std::vector<SavedMapProp>> props;
        // Why the props (or the whole text) could not be read; empty when they were.
        std::string error;
        // Elements left out one by one (a number that is not finite), with why.
        std::vector<std::string> skipped;
    };

    // Seven significant digits in the general form, a point whatever the
    // locale, and an upper-case exponent mark: 90, 1.5, 1E-05, 1.234568E+07.
    static std::string FormatNumber(float value);
    static std::string Write(std::string_view sceneName, std::string_view title,
                             const std::vector<SavedMapProp>& props);
    static Parsed Parse(std::string_view text);
};

}  // namespace sk

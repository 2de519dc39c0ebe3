#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shop/PlayerOutfit.h"

namespace sk {

// The saved outfits in list order, and their stored JSON form:
// {"outfits":[{"name":..,"hat":..,"eyes":..,"smile":..,"shoes":..,"pack":..,
// "suit":..,"tail":..,"player":..}]}, the same text on the device and in the cloud.
class OutfitCollection {
public:
    // Stored text read back; larger texts are refused.
    static constexpr std::size_t kMaxJsonBytes = 256u * 1024u;

    std::vector<PlayerOutfit> outfits;

    std::string ToJson() const;
    // nullopt (with the reason in `error`) when the text is not a collection.
    // Members that are missing or not text read as empty.
    static std::optional<OutfitCollection> FromJson(std::string_view json,
                                                    std::string* error = nullptr);

    bool operator==(const OutfitCollection&) const = default;
};

}  // namespace sk

#pragma once

// The mode enumeration lives with the catalogue (maps carry a flag per mode);
// this header is where the match code reaches it.
#include "core/catalogue/GameMode.h"

#include <string_view>

namespace sk {

// The member name ("PvP", "TeamFight", ...), empty for a value out of range.
std::string_view GameModeName(GameMode mode);

}  // namespace sk

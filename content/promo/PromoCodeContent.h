#pragma once

#include <string_view>

namespace sk {

class PromoCodeManager;

// The game's promo-code table, kept as data in content/promo/data/promo_codes.json
// and built into the program.
class PromoCodeContent {
public:
    // The table's JSON text (see PromoCodeTable for its form).
    static std::string_view TableJson();
    // Gives the screen the table; call before the screen wakes (in its template builder).
    static void Configure(PromoCodeManager& screen);
};

}  // namespace sk

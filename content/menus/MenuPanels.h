#pragma once

namespace sk {

class GameObject;

// The menu's pop-ups as templates: the new-game banner (with the
// configuration download) and the rating prompt.
class MenuPanels {
public:
    static constexpr const char* kBanner = "NewGameBanner";
    static constexpr const char* kReview = "ReviewGameWidget";
    // The game's identifier, never advertised to itself.
    static constexpr const char* kApplicationId = "games.skirmish.app";
    // Where the configuration text is fetched; empty: none is.
    static constexpr const char* kConfigsUrl = "";
    static constexpr const char* kRateFallbackUrl =
        "https://play.google.com/store/apps/details?id=games.skirmish.app";

    static void BuildBanner(GameObject& root);
    static void BuildReview(GameObject& root);
    static void Register();
};

}  // namespace sk

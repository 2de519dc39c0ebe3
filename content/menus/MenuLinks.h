#pragma once

namespace sk {

class MainMenuScreen;

// The build's links: the game's store page per platform and the three
// social links of the main menu.
class MenuLinks {
public:
    static constexpr const char* kAndroidStore =
        "https://play.google.com/store/apps/details?id=games.skirmish.app";
    static constexpr const char* kIosStore = "https://apps.apple.com/app/skirmish/id6450000000";
    static constexpr const char* kTelegram = "https://t.me/skirmish_game";
    static constexpr const char* kYouTube = "https://www.youtube.com/@skirmish_game";
    static constexpr const char* kNews = "https://t.me/skirmish_game/1";

    static void Configure(MainMenuScreen& screen);
};

}  // namespace sk

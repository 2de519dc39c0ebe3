/*
 * Fills the main menu screen's link fields from the build's constants; discordUrl receives the
 * news link.
 */
#include "content/menus/MenuLinks.h"

#include "menus/mainmenu/MainMenuScreen.h"

namespace sk {

void MenuLinks::Configure(MainMenuScreen& screen) {
    screen.androidStoreUrl = kAndroidStore;
    screen.iosStoreUrl = kIosStore;
    screen.telegramUrl = kTelegram;
    screen.youTubeUrl = kYouTube;
    screen.discordUrl = kNews;
}

}  // namespace sk

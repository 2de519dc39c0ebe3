/*
 * Turns the messages of the mode buttons into one callback carrying the chosen mode, and passes
 * favourite toggles on to the GameTypeSelectScreen, which owns the stored set. Without a callback
 * or a screen the requests are dropped.
 */
#include "menus/gametype/GameModeSelectionMenu.h"

#include "menus/gametype/GameTypeSelectScreen.h"

namespace sk {

// OnGameModeSelected is left out of the list, so a copy starts with an empty callback and its
// selections go nowhere until a holder assigns one.
GameModeSelectionMenu::GameModeSelectionMenu(const GameModeSelectionMenu& other)
    : MonoBehaviour(other), gameTypeSelectScreen(other.gameTypeSelectScreen) {}

void GameModeSelectionMenu::DeclareMessages(MessageTable& t) {
    using M = GameModeSelectionMenu;
    // The string is the lookup key, apart from the method's name: changing it cuts off whoever
    // sends that message.
    t.Add("DeathmatchSelected", &M::DeathmatchSelected);
    t.Add("TeamfightSelected", &M::TeamfightSelected);
    t.Add("SandboxSelected", &M::SandboxSelected);
    t.Add("FreeModeSelected", &M::FreeModeSelected);
    t.Add("ChickJumpSelected", &M::ChickJumpSelected);
    t.Add("ZombieKillSelected", &M::ZombieKillSelected);
    t.Add("TrainingSelected", &M::TrainingSelected);
    t.Add("SniperFightSelected", &M::SniperFightSelected);
    t.Add("DuelsSelected", &M::DuelsSelected);
    t.Add("ZombieGrinderSelected", &M::ZombieGrinderSelected);
    t.Add("OnlyKnifesSelected", &M::OnlyKnifesSelected);
    t.Add("DeathmatchFavoriteToggle", &M::DeathmatchFavoriteToggle);
    t.Add("TeamFightFavoriteToggle", &M::TeamFightFavoriteToggle);
    t.Add("SandboxFavoriteToggle", &M::SandboxFavoriteToggle);
    t.Add("FreeModeFavoriteToggle", &M::FreeModeFavoriteToggle);
    t.Add("ChickJumpFavoriteToggle", &M::ChickJumpFavoriteToggle);
    t.Add("SniperFightFavoriteToggle", &M::SniperFightFavoriteToggle);
    t.Add("TrainingToggle", &M::TrainingToggle);
}

void GameModeSelectionMenu::Start() {
    // Reports PvP as if its button had been pressed; only a callback assigned before Start hears
    // it.
    Select(GameMode::PvP);
}

void GameModeSelectionMenu::Select(GameMode mode) {
    if (OnGameModeSelected)
        OnGameModeSelected(mode);
}

void GameModeSelectionMenu::ToggleFavoriteMode(GameMode mode) {
    if (GameTypeSelectScreen* screen = gameTypeSelectScreen.Get())
        screen->ToggleFavoriteMode(mode);
}

bool GameModeSelectionMenu::IsFavoriteMode(GameMode mode) const {
    const GameTypeSelectScreen* screen = gameTypeSelectScreen.Get();
    return screen != nullptr && screen->IsFavoriteMode(mode);
}

}  // namespace sk

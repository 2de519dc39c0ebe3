/*
 * Declares the component behind a set of mode buttons. Parameterless handlers, one per button, fix
 * the mode and lead into either Select, which calls the holder's callback, or ToggleFavoriteMode,
 * which asks the linked screen. The menu itself remembers neither the chosen mode nor the
 * favourites.
 */
#pragma once

#include <functional>

#include "core/catalogue/GameMode.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class GameTypeSelectScreen;

// The mode buttons of a screen that chooses a mode: each mode button calls
// the holder's callback, each star toggles a favourite mode.
class GameModeSelectionMenu : public MonoBehaviour {
public:
    // GameTypeSelectScreen assigns this on each show; while it is empty, selections have no
    // effect.
    std::function<void(GameMode)> OnGameModeSelected;
    // May be empty: toggles then do nothing and IsFavoriteMode answers false.
    Handle<GameTypeSelectScreen> gameTypeSelectScreen;

    // Has to be spelled out, since declaring the copy constructor removes the implicit default
    // one.
    GameModeSelectionMenu() = default;
    // The callback belongs to the holder of this copy, not of the original.
    GameModeSelectionMenu(const GameModeSelectionMenu& other);

    static void DeclareMessages(MessageTable& t);

    void Start() override;

    void DeathmatchSelected() { Select(GameMode::PvP); }
    void TeamfightSelected() { Select(GameMode::TeamFight); }
    void SandboxSelected() { Select(GameMode::Sandbox); }
    void FreeModeSelected() { Select(GameMode::FreeMode); }
    void ChickJumpSelected() { Select(GameMode::ChickJump); }
    void ZombieKillSelected() { Select(GameMode::ZombieKill); }
    void TrainingSelected() { Select(GameMode::Training); }
    void SniperFightSelected() { Select(GameMode::SniperFight); }
    void DuelsSelected() { Select(GameMode::Duels); }
    void ZombieGrinderSelected() { Select(GameMode::ZombieGrinder); }
    void OnlyKnifesSelected() { Select(GameMode::OnlyKnifes); }

    // ZombieKill, Duels, ZombieGrinder and OnlyKnifes can be selected but have no toggle here.
    void DeathmatchFavoriteToggle() { ToggleFavoriteMode(GameMode::PvP); }
    void TeamFightFavoriteToggle() { ToggleFavoriteMode(GameMode::TeamFight); }
    void SandboxFavoriteToggle() { ToggleFavoriteMode(GameMode::Sandbox); }
    void FreeModeFavoriteToggle() { ToggleFavoriteMode(GameMode::FreeMode); }
    void ChickJumpFavoriteToggle() { ToggleFavoriteMode(GameMode::ChickJump); }
    void SniperFightFavoriteToggle() { ToggleFavoriteMode(GameMode::SniperFight); }
    void TrainingToggle() { ToggleFavoriteMode(GameMode::Training); }

    void ToggleFavoriteMode(GameMode mode);
    bool IsFavoriteMode(GameMode mode) const;

private:
    void Select(GameMode mode);
};

}  // namespace sk

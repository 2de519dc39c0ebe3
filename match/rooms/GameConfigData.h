#pragma once

#include <memory>

#include "match/rooms/GameMode.h"
#include "match/rooms/SavedGameInfo.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The match configuration of one run of the game (one per world). The
// in-match controller makes it with Ensure() when its class is first used;
// until then Current() is nullptr ("no configured match").
class GameConfigData {
public:
    int unusedValue = 0;  // carried along, read by no rule
    double matchDurationSeconds = 220.0;
    SavedGameInfo savedGame;

    // MultiplayerController::gameType of the current world.
    GameMode GetGameMode() const;

    static GameConfigData* Current();
    static GameConfigData& Ensure();
    // Forgets the world's configuration (tests, sign-out).
    static void Reset();

private:
    static WorldStatic<std::shared_ptr<GameConfigData>> current_;
};

}  // namespace sk

/*
 * Keeps one lazily made match configuration per world. Pointers from Current() and references from
 * Ensure() do not own it, so they must not be used after Reset().
 */
#include "match/rooms/GameConfigData.h"

#include "match/rooms/MultiplayerController.h"

namespace sk {

WorldStatic<std::shared_ptr<GameConfigData>> GameConfigData::current_;

GameMode GameConfigData::GetGameMode() const {
    return *MultiplayerController::gameType;
}

GameConfigData* GameConfigData::Current() {
    return current_.Get().get();
}

GameConfigData& GameConfigData::Ensure() {
    auto& slot = current_.Get();
    if (!slot)
        slot = std::make_shared<GameConfigData>();
    return *slot;
}

void GameConfigData::Reset() {
    current_.Get().reset();
}

}  // namespace sk

/*
 * Turns deaths into team points in two modes. Start picks the mode and subscribes to the kill
 * event; the handler then adds the point through the match controller on the master or offline.
 */
#include "match/modes/SniperAndKnivesModeManager.h"

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void SniperAndKnivesModeManager::Start() {
    const GameMode mode = *MultiplayerController::gameType;
    if (mode != GameMode::SniperFight && mode != GameMode::OnlyKnifes) {
        // Returning here leaves the component without a subscription, so a death in another mode
        // adds nothing.
        Object::Destroy(this);
        return;
    }
    // Bound to this component: gone with it.
    GameController::PlayerKilled.Subscribe(
        *this, [this](CharacterMotor* victim) { OnPlayerKilled(victim); });
}

void SniperAndKnivesModeManager::OnPlayerKilled(CharacterMotor* victim) {
    const RoomClient& rooms = world().Service<RoomClient>();
    // The event can reach clients other than the master; without this test one death could be
    // counted more than once.
    if (victim == nullptr || !(rooms.OfflineMode() || (rooms.InRoom() && rooms.IsMasterClient())))
        return;
    GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    if (victim->myTeam == TeamID::TeamA)
        controller->AddTeamScore(1, TeamID::TeamB);
    else if (victim->myTeam == TeamID::TeamB)
        controller->AddTeamScore(1, TeamID::TeamA);
}

}  // namespace sk

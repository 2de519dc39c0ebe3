/*
 * Counts the distinct players in a battle-royale room and starts the battle once the count reaches
 * the room size. Join and leave events from GameController update the label; the join that fills
 * the room launches BattleStartRoutine, which stops listening, waits, sends the start and ends the
 * hold on damage. Characters see that hold through a callback that looks up the current instance,
 * so it ends when isWaiting turns false or no panel is registered.
 */
#include "hud/teams/BattleRoyaleLobbyWaitingPanel.h"

#include <set>
#include <string>

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<BattleRoyaleLobbyWaitingPanel>> BattleRoyaleLobbyWaitingPanel::instance;

namespace {

bool IsBattleRoyale() {
    const GameMode mode = *MultiplayerController::gameType;
    return mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
}

}  // namespace

bool BattleRoyaleLobbyWaitingPanel::HoldsCharacters() {
    const BattleRoyaleLobbyWaitingPanel* panel = Get();
    return panel != nullptr && panel->isWaiting;
}

void BattleRoyaleLobbyWaitingPanel::Awake() {
    // In other modes the instance is never claimed, so HoldsCharacters stays false for this panel
    // even though its isWaiting is still true.
    if (!IsBattleRoyale()) {
        gameObject().SetActive(false);
        return;
    }
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    // Characters ask this, not the panel: it holds while any lobby waits.
    *CharacterMotor::DamageHeld = [] { return HoldsCharacters(); };
    GameController::PlayerJoined.Subscribe(*this, [this](CharacterMotor* c) { OnPlayerJoined(c); });
    GameController::PlayerDisconnected.Subscribe(*this,
                                                 [this](CharacterMotor* c) { OnPlayerLeft(c); });
}

void BattleRoyaleLobbyWaitingPanel::Start() {
    if (Text* text = maxPlayersText.Get())
        text->SetText(std::to_string(RoomSize()));
}

void BattleRoyaleLobbyWaitingPanel::OnDestroy() {
    GameController::PlayerJoined.UnsubscribeAll(*this);
    GameController::PlayerDisconnected.UnsubscribeAll(*this);
    ReleaseSingleInstance(instance, *this);
}

int BattleRoyaleLobbyWaitingPanel::RoomSize() const {
    const Room* room = world().Service<RoomClient>().CurrentRoom();
    if (room != nullptr && room->maxPlayers > 0)
        return room->maxPlayers;
    // Used when there is no current room or the room sets no limit of its own.
    return MultiplayerController::GetMaxPlayersForMode(*MultiplayerController::gameType);
}

int BattleRoyaleLobbyWaitingPanel::CountPlayers(const std::vector<CharacterMotor*>& listed,
                                                const CharacterMotor* joining,
                                                const CharacterMotor* leaving) {
    // The set counts a player once however many characters he owns, and owner 0 is left out:
    // listed owners 3, 3, 5 and 0 with a joining 7 give 3.
    std::set<int> owners;
    for (const CharacterMotor* character : listed) {
        // The leaving character may still be listed. It is matched by pointer, so another
        // character of the same owner keeps that player counted.
        if (character != leaving && character->OwnerActor() != 0)
            owners.insert(character->OwnerActor());
    }
    if (joining != nullptr && joining != leaving && joining->OwnerActor() != 0)
        owners.insert(joining->OwnerActor());
    return static_cast<int>(owners.size());
}

void BattleRoyaleLobbyWaitingPanel::ShowCount(int count) {
    if (Text* text = currentPlayersText.Get())
        text->SetText(std::to_string(count));
}

void BattleRoyaleLobbyWaitingPanel::OnPlayerJoined(CharacterMotor* character) {
    const GameController* controller = GameController::Get();
    if (character == nullptr || controller == nullptr)
        return;
    // The object's name carries the player's own: logged safely.
    world().log().Info("OnNewPlayerConnected " +
                       detail::LogSafe(character->gameObject().name(), 96));
    // The newcomer is not on the controller's list yet when the event is raised.
    const int count = CountPlayers(controller->GetAllPlayers(), character, nullptr);
    ShowCount(count);
    // starting_ is never cleared, so further joins cannot launch a second start routine.
    if (count >= RoomSize() && !starting_) {
        starting_ = true;
        StartCoroutine(BattleStartRoutine());
    }
}

void BattleRoyaleLobbyWaitingPanel::OnPlayerLeft(CharacterMotor* character) {
    // A departure updates the label alone; it neither starts the battle nor calls off a start
    // under way.
    if (const GameController* controller = GameController::Get())
        ShowCount(CountPlayers(controller->GetAllPlayers(), nullptr, character));
}

Routine BattleRoyaleLobbyWaitingPanel::BattleStartRoutine() {
    if (AudioSource* sound = gameStartSoundNope.Get())
        sound->Play();
    // From here the count is frozen: players who come or go during the delay no longer change the
    // label.
    GameController::PlayerJoined.UnsubscribeAll(*this);
    GameController::PlayerDisconnected.UnsubscribeAll(*this);
    if (GameObject* object = GO.Get())
        object->SetActive(false);
    // isWaiting is still true during this wait, so characters take no damage until the start has
    // been sent.
    co_await WaitForSeconds{kStartDelay};
    if (GameController* controller = GameController::Get())
        controller->SendStartBattleRoyale();
    // Releases the characters; HoldsCharacters is false from now on, which also keeps
    // TeamSelectionPanel from showing the lobby again.
    isWaiting = false;
    gameObject().SetActive(false);
}

}  // namespace sk

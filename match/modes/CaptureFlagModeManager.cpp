/*
 * Counts captures on the client that controls this view and copies the totals to the others.
 * AddCapture raises a counter, BroadcastScores sends the pair, and SyncCFScore writes it into the
 * same two fields before ShowOnStrip draws them. Totals travel instead of increments, so a
 * repeated call cannot count a capture twice.
 */
#include "match/modes/CaptureFlagModeManager.h"

#include "character/motor/CharacterMotor.h"
#include "core/services/GameMessageLogger.h"
#include "hud/scores/FragsWidget.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<CaptureFlagModeManager>> CaptureFlagModeManager::instance;

const RpcTable& CaptureFlagModeManager::Rpcs() {
    // The scores are counted by the manager's controller alone.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("SyncCFScore", &CaptureFlagModeManager::SyncCFScore, RpcSender::Owner),
        }};
    return table;
}

void CaptureFlagModeManager::Awake() {
    *instance = this;
}

void CaptureFlagModeManager::OnDestroy() {
    // A newer manager may have taken the slot in its own Awake; the test keeps the older one from
    // clearing it.
    if (Get() == this)
        *instance = nullptr;
}

void CaptureFlagModeManager::Start() {
    if (*MultiplayerController::gameType != GameMode::CaptureFlag) {
        Object::Destroy(this);
        return;
    }
    GameController::PlayerJoined.Subscribe(*this,
                                           [this](CharacterMotor* c) { BroadcastScores(c); });
    if (FragsWidget* widget = FragsWidget::Get())
        widget->SetTeamFrags(0, 0);
}

void CaptureFlagModeManager::AddCapture(TeamID team, CharacterMotor* carrier) {
    (void)carrier;
    if (team == TeamID::TeamB)
        ++teamBScore;
    else if (team == TeamID::TeamA)
        ++teamAScore;
    else
        return;
    world().log().Info(kCaptureMessage);
    if (GameMessageLogger* line = (*GameMessageLogger::instance).Get())
        line->ShowMessage(kCaptureMessage);
    BroadcastScores(carrier);
}

void CaptureFlagModeManager::BroadcastScores(CharacterMotor* character) {
    (void)character;
    NetworkView* view = networkView();
    // Without IsMine, each client would answer a join with its own copy of the totals.
    if (view == nullptr || !view->IsMine() || !world().Service<RoomClient>().InRoom())
        return;
    view->RPC("SyncCFScore", RpcTarget::All, teamAScore, teamBScore);
}

int CaptureFlagModeManager::GetScore(TeamID team) const {
    if (team == TeamID::TeamB)
        return teamBScore;
    if (team == TeamID::TeamA)
        return teamAScore;
    return -1;
}

// Sends nothing: on a client without control, the next SyncCFScore overwrites these zeros.
void CaptureFlagModeManager::ResetScores() {
    teamAScore = 0;
    teamBScore = 0;
    if (FragsWidget* widget = FragsWidget::Get())
        widget->SetTeamFrags(0, 0);
}

void CaptureFlagModeManager::SyncCFScore(int a, int b) {
    // Both values are checked before either is stored, so (3, -1) leaves the old pair whole.
    if (a < 0 || b < 0) {
        world().log().Warning("SyncCFScore dropped: a score is negative");
        return;
    }
    // Stored, so the final table of every client reads the controller's count.
    teamAScore = a;
    teamBScore = b;
    ShowOnStrip();
}

void CaptureFlagModeManager::ShowOnStrip() const {
    FragsWidget* widget = FragsWidget::Get();
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (widget == nullptr || ours == nullptr)
        return;
    // With A at 2 and B at 5, a team B player gets (5, 2); a player of any other team gets (2, 5).
    if (ours->myTeam == TeamID::TeamB)
        widget->SetTeamFrags(teamBScore, teamAScore);
    else
        widget->SetTeamFrags(teamAScore, teamBScore);
}

}  // namespace sk

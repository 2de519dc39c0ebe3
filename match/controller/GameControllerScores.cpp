// What follows deaths: kill and assist credit for our character, the team
// scores the master shares, battle-royale rounds, and the master's guard
// against clients that flood the room.
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

// The table is built once, on the first call. Each name here must equal the string given to
// view->RPC at the sending place, so rename both together.
const RpcTable& GameController::Rpcs() {
    // The three broadcasts are the master's; a client that sends one instead
    // is disconnected by the master, so their sender is checked in the
    // handlers (AcceptMasterCall) rather than refused here. Team points go to
    // the master, which takes the team from the sender's own character.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("SyncTeamScoreR", &GameController::SyncTeamScoreR, RpcSender::Anyone),
            Rpc("StartBattleRoyaleR", &GameController::StartBattleRoyaleR, RpcSender::Anyone),
            Rpc("BattleRoyaleFinishedR", &GameController::BattleRoyaleFinishedR, RpcSender::Anyone),
            Rpc("AddTeamScoreR", &GameController::AddTeamScoreR, RpcSender::Anyone),
        }};
    return table;
}

// ------------------------------------------------------------------ kill credit

void GameController::OnPlayerKilled(CharacterMotor& victim) {
    // These two steps come before the test for our own character, so a master that has no
    // character yet still tells listeners of the death and still judges the battle-royale round.
    PlayerKilled.Invoke(&victim);
    CheckBattleRoyaleEnd();
    CharacterMotor* ours = OurPlayer.Get();
    if (ours == nullptr)
        return;
    const int ourView = ours->GetViewId();
    // Our own death is tested first, so a character that is its own last killer gets a death and
    // no kill. The branches exclude each other: whoever made the kill gets no assist for the
    // damage done before it.
    if (victim.GetViewId() == ourView) {
        OurPlayerKilled.Invoke();
        ours->AddDeath();
    } else if (victim.lastKillerId == ourView) {
        RewardKill();
    } else if (victim.WasDamagedBy(ourView)) {
        RewardAssist();
    }
}

void GameController::RewardKill() {
    PlayerMakeKill.Invoke();
    if (CharacterMotor* ours = OurPlayer.Get()) {
        ours->AddScore(KillScoreReward);
        ours->AddKill();
    }
}

void GameController::RewardAssist() {
    PlayerMakeKillAssist.Invoke();
    if (CharacterMotor* ours = OurPlayer.Get()) {
        ours->AddScore(KillAssistScoreReward);
        ours->AddAssist();
    }
}

// ------------------------------------------------------------------ team scores

bool GameController::KeepsTeamScores(GameMode mode) {
    return mode == GameMode::TeamFight || mode == GameMode::SniperFight ||
           mode == GameMode::OnlyKnifes;
}

// The master adds the points itself, while other clients send it a request. Modes without team
// scores and characters without a team leave here with nothing changed.
void GameController::AddTeamScore(int points, TeamID team) {
    if (!KeepsTeamScores(GameConfigData::Ensure().GetGameMode()))
        return;
    if (team != TeamID::TeamA && team != TeamID::TeamB)
        return;
    if (IsMaster()) {
        ApplyTeamPoints(points, team);
        return;
    }
    // Points added here would be overwritten by the master's next broadcast:
    // the master adds them for our character's team and tells everyone.
    const CharacterMotor* ours = OurPlayer.Get();
    // The request carries no team, because the master credits the team of the sender's character.
    // Points for a team other than ours would therefore land on the wrong side, so they are not
    // sent.
    NetworkView* view = networkView();
    if (ours == nullptr || ours->myTeam != team || view == nullptr)
        return;
    view->RPC("AddTeamScoreR", RpcTarget::MasterClient, points);
}

// Individual score feeds the team total in TeamFight only, although KeepsTeamScores names two more
// modes; their totals do not grow through this path.
void GameController::AddCharacterScore(int points, TeamID team) {
    if (GameConfigData::Ensure().GetGameMode() == GameMode::TeamFight)
        AddTeamScore(points, team);
}

// Both callers have already established that this client is the master. The full totals are sent
// instead of the added points, so a later broadcast also corrects a client that missed an earlier
// one.
void GameController::ApplyTeamPoints(int points, TeamID team) {
    if (team == TeamID::TeamB)
        teamScores.TeamBScore += points;
    else if (team == TeamID::TeamA)
        teamScores.TeamAScore += points;
    BroadcastTeamScores();
}

void GameController::AddTeamScoreR(int points, const RpcInfo& info) {
    if (!IsMaster() || !info.sender)
        return;
    // Only what a kill or an assist earns, for the team of the sender's own
    // character: a client cannot name another team or another amount.
    if (points != KillScoreReward && points != KillAssistScoreReward) {
        world().log().Warning("Team points of actor " + std::to_string(info.SenderActor()) +
                              " dropped: " + std::to_string(points) + " is not a reward");
        return;
    }
    // The team is read from the master's own record of the sender's character. A sender whose
    // character is not known here yet earns nothing.
    const CharacterMotor* character = CharacterOfActor(info.SenderActor());
    // Only a team fight's characters earn their team points (the request's
    // one sender); the other team modes score by deaths on the master.
    if (character == nullptr || GameConfigData::Ensure().GetGameMode() != GameMode::TeamFight)
        return;
    if (character->myTeam == TeamID::TeamA || character->myTeam == TeamID::TeamB)
        ApplyTeamPoints(points, character->myTeam);
}

void GameController::BroadcastTeamScores() {
    NetworkView* view = networkView();
    if (view == nullptr || !rooms().InRoom() || !IsMaster())
        return;
    view->RPC("SyncTeamScoreR", RpcTarget::All, teamScores.TeamAScore, teamScores.TeamBScore);
}

void GameController::ResetTeamScores() {
    if (!IsMaster())
        return;
    // The scores are cleared before the broadcast, which reads them. Other clients return at the
    // test above and get their zeros through SyncTeamScoreR.
    teamScores = TeamsScores{};
    BroadcastTeamScores();
    if (GameWindow* window = GameWindow::Get())
        window->RefreshScores();
}

void GameController::SyncTeamScoreR(int teamAScore, int teamBScore, const RpcInfo& info) {
    if (!AcceptMasterCall(info))
        return;
    // One negative value rejects the pair, so the two scores on display always come from the same
    // broadcast.
    if (teamAScore < 0 || teamBScore < 0) {
        world().log().Warning("Team scores dropped: a score is negative");
        return;
    }
    teamScores = TeamsScores{teamAScore, teamBScore};
    if (GameWindow* window = GameWindow::Get())
        window->RefreshScores();
}

// ------------------------------------------------------------------ the master's guard

bool GameController::AcceptMasterCall(const RpcInfo& info) {
    // Returns true only for a call from the current master, or from ourselves in offline mode. Any
    // other sender is refused: its first call leads to KickPlayer, and further ones within the
    // cooldown are ignored silently, which keeps a burst from repeating the log line and the kick.
    // The handlers must test this before they change anything.
    if (!info.sender)
        return false;
    const int actor = info.SenderActor();
    const Player* master = rooms().MasterClient();
    const bool fromMaster = (master != nullptr && master->actorNumber == actor) ||
                            (rooms().OfflineMode() && actor == rooms().LocalPlayer().actorNumber);
    // The master's broadcasts always count, however close together: a
    // dropped one would leave a wrong score until the next kill.
    if (fromMaster)
        return true;
    if (!IsCooldownOver(actor, kCallCooldownSeconds))
        return false;
    KickPlayer(*info.sender);
    return false;
}

// Asking also records: a true answer starts a new wait for this actor, whichever handler asked. A
// refused call does not prolong the wait. With seconds = 2, calls at 10, 11 and 12 give true,
// false, true, since the last is measured from 10.
bool GameController::IsCooldownOver(int actor, float seconds) {
    const float now = Time::realtimeSinceStartup();
    auto found = lastCallTimes.find(actor);
    if (found != lastCallTimes.end() && now - found->second < seconds)
        return false;
    lastCallTimes[actor] = now;
    return true;
}

void GameController::KickPlayer(const Player& player) {
    world().log().Error(
        Format::Compose(kKickLine, {player.actorNumber, detail::LogSafe(player.nickName)}));
    // Every client that gets here writes the log line, but only the master inside a room closes
    // the connection, and never its own.
    RoomClient& client = rooms();
    if (client.InRoom() && client.IsMasterClient() &&
        player.actorNumber != client.LocalPlayer().actorNumber)
        client.CloseConnection(player);
}

void GameController::OnPlayerEnteredRoom(const Player& player) {
    // A player who is only now entering should own no character yet, so one already registered
    // under the same actor number marks a clash.
    if (!rooms().IsMasterClient() || !HasCharacterOfActor(player.actorNumber))
        return;
    world().log().Error(Format::Compose(kDuplicateBotLine, {player.actorNumber}));
    KickPlayer(player);
}

void GameController::OnRemoteInstantiate(NetworkView& view, const RpcInfo& info) {
    (void)view;
    if (info.sender && rooms().IsMasterClient())
        CheckInstantiateRate(info.SenderActor());
}

// Counts an actor's instantiations over a sliding second. The current one is added before
// counting, so the limit itself is still allowed and the next one above it triggers the kick. An
// entry exactly one second old still counts.
bool GameController::CheckInstantiateRate(int actor) {
    const float now = Time::realtimeSinceStartup();
    std::vector<float>& times = instantiateTimes[actor];
    times.push_back(now);
    std::erase_if(times, [now](float t) { return now - t > 1.0f; });
    if (times.size() <= kMaxInstantiationsPerSecond)
        return true;
    world().log().Error(Format::Compose(kInstantiateSpamLine, {actor}));
    if (const Player* player = rooms().GetPlayer(actor))
        KickPlayer(*player);
    // Starting again from empty means that objects still arriving from this actor do not each log
    // and kick again; the limit has to be passed anew.
    times.clear();
    return false;
}

// ------------------------------------------------------------------ battle royale

void GameController::SendStartBattleRoyale() {
    NetworkView* view = networkView();
    if (view != nullptr && rooms().InRoom() && IsMaster())
        view->RPC("StartBattleRoyaleR", RpcTarget::All);
}

void GameController::StartBattleRoyaleR(const RpcInfo& info) {
    if (!AcceptMasterCall(info))
        return;
    CharacterMotor* ours = OurPlayer.Get();
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (ours == nullptr || arena == nullptr)
        return;
    // Every client moves only its own character. In BattleRoyaleTeams the point depends on the
    // team; in other modes each client draws its own random point.
    const Transform& point = GameConfigData::Ensure().GetGameMode() == GameMode::BattleRoyaleTeams
                                 ? arena->GetTeamSpawnPoint(ours->myTeam)
                                 : arena->GetRandomSpawnPoint();
    ours->transform().SetPosition(point.position() + Vector3(0, kBattleRoyaleLift, 0));
}

void GameController::CheckBattleRoyaleEnd() {
    if (GameConfigData::Ensure().GetGameMode() != GameMode::BattleRoyalePvP || !rooms().InRoom() ||
        !rooms().IsMasterClient())
        return;
    // The survivor pointer is simply the last living character met, so it means something only
    // when the count is exactly one.
    const CharacterMotor* survivor = nullptr;
    int alive = 0;
    for (const CharacterMotor* character : GetAllPlayers()) {
        if (character->IsAlive()) {
            ++alive;
            survivor = character;
        }
    }
    // One living character wins by name; none gives an empty winner, and the round still ends.
    // With three characters, the first death leaves two and returns here, and the second leaves
    // one and sends the result.
    if (alive > 1)
        return;
    NetworkView* view = networkView();
    if (view != nullptr)
        view->RPC("BattleRoyaleFinishedR", RpcTarget::All,
                  alive == 1 ? survivor->playerInfo.name : std::string());
}

void GameController::BattleRoyaleFinishedR(std::string winner, const RpcInfo& info) {
    if (!AcceptMasterCall(info))
        return;
    // The name came over the network, so it is cleaned before listeners receive it.
    winner = Format::SanitizeUtf8(winner);
    MatchTimeEnded.Invoke();
    // The final table must open before the reset below, because it is filled on opening and would
    // otherwise show cleared stats.
    DisableInputAtPeriodEnd();
    if (CharacterMotor* ours = OurPlayer.Get()) {
        ours->EnterPauseMode();
        ours->ResetStatsAndHealth();
    }
    BattleRoyaleFinished.Invoke(winner);
}

}  // namespace sk

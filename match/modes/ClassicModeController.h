#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "character/motor/CharacterMotor.h"
#include "match/modes/ClassicGameState.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// Round-based team elimination: the master drives waiting, countdown,
// playing, round end and match end; every client mirrors the state, the
// round and the two round-win counters through the master's two calls and
// shows them on the score strip. A round goes to the team that still has a
// living registered character when the other has none (nobody alive: team
// B); `maxRounds` round wins end the match, which restarts after a pause.
// Characters register on every client as they join; deaths reach it on the
// master through the match controller.
class ClassicModeController : public Networked<ClassicModeController> {
public:
    // The controller's scene view, the same in every map scene.
    static constexpr std::int32_t kViewId = 20;
    static constexpr float kIntroDelay = 2.0f;
    static constexpr float kIntroCheckDelay = 1.0f;
    static constexpr float kFightTextSeconds = 1.0f;
    static constexpr float kAliveCheckDelay = 0.2f;
    static constexpr const char* kWaitingText = "WAITING PLAYERS";
    static constexpr const char* kFightText = "FIGHT";
    static constexpr const char* kRoundStartText = "ROUND START";
    static constexpr const char* kTeamAWinText = "TEAM A WIN";
    static constexpr const char* kTeamBWinText = "TEAM B WIN";
    static constexpr const char* kTeamAMatchText = "TEAM A WON MATCH";
    static constexpr const char* kTeamBMatchText = "TEAM B WON MATCH";

    static WorldStatic<Handle<ClassicModeController>> instance;
    static ClassicModeController* Get() { return (*instance).Get(); }
    static const RpcTable& Rpcs();

    // ---- may be changed on the scene object ----
    int minPlayers = 2;
    int maxRounds = 10;
    float countdownTime = 3.0f;
    float roundRestartDelay = 4.0f;
    float matchRestartDelay = 8.0f;

    // ---- mirrored state ----
    ClassicGameState currentState = ClassicGameState::Waiting;
    int teamAScore = 0;
    int teamBScore = 0;
    int currentRound = 1;
    // Keyed by view id; a destroyed character's entry stays and is skipped.
    std::map<int, Handle<CharacterMotor>> registeredPlayers;
    bool roundDecided = false;

    void Awake() override;
    Routine StartRoutine() override;
    void OnDestroy() override;

    void RegisterPlayer(CharacterMotor* character);
    void UnregisterPlayer(CharacterMotor* character);
    // Master, while playing: checks the teams 0.2 s later. The killer is not used.
    void OnCharacterDied(CharacterMotor* victim, CharacterMotor* killer);
    int CountRegisteredPlayers() const;
    // Master: too few registered characters wait, enough leave waiting.
    void CheckPlayerCount();
    // Master: "SyncStateRPC" to everyone; nothing elsewhere.
    void RequestState(ClassicGameState state);
    void RefreshHud();

    // ---- remote calls (the master's) ----
    void SyncStateRPC(int state);
    void SyncScoreRPC(int a, int b, int round);

private:
    bool IsMaster() const;
    void SetStateText(const std::string& text);
    void BeginRound();
    void AwardRoundTo(bool teamA);
    void SendScore();
    Routine CountdownRoutine();
    Routine CheckAliveRoutine();
    Routine RoundEndRoutine();
    Routine MatchEndRoutine();

    Coroutine stateRoutine_;
};

}  // namespace sk

#pragma once

#include <cstdint>
#include <string>

#include "match/rooms/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class CharacterMotor;

// Two against two in rounds: once both teams have `playersPerTeam` players,
// a 30 s warmup of free fighting, then rounds that each start after a 4 s
// pause with everyone back at their team's point, alive, and a 5 s freeze.
// Eliminating the other team (or its leaving) wins the round; the first team
// to `roundsToWin` takes the match, with overtime (two more) when the teams
// tie one round short. The master decides; every client mirrors its five
// calls and shows the duel strip, the round message and the final table.
class WingmanModeController : public Networked<WingmanModeController> {
public:
    static constexpr std::int32_t kViewId = 21;
    static constexpr int kWarmupSeconds = 30;
    static constexpr float kWarmupRespawnDelay = 2.0f;
    static constexpr float kRoundPause = 4.0f;
    static constexpr int kFreezeSeconds = 5;
    static constexpr int kOvertimeRounds = 2;
    static constexpr const char* kWaitingMessage = "WAITING FOR PLAYERS...\n{0} / {1}";
    static constexpr const char* kFreezeMessage = "FREEZE TIME: {0}";
    static constexpr const char* kRoundWonMessage = "ROUND WON BY\nTEAM ";
    static constexpr const char* kOvertimeMessage = "OVERTIME!\nWIN BY 2 ROUNDS!";

    static WorldStatic<Handle<WingmanModeController>> instance;
    static WingmanModeController* Get() { return (*instance).Get(); }
    static const RpcTable& Rpcs();

    int roundsToWin = 9;
    int playersPerTeam = 2;
    int teamAScore = 0;
    int teamBScore = 0;
    bool matchStarted = false;
    bool matchOver = false;
    bool roundDecided = false;
    bool warmupActive = false;
    bool freezeActive = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerJoinedDuels(CharacterMotor* character);
    void OnPlayerDisconnected(CharacterMotor* character);
    // Every hit-point update a copy takes, on the master.
    void OnPlayerKilled(CharacterMotor* character);
    void CheckReadyToWarmup();
    // Master: decides the round from who is alive (and who is left).
    void CheckRoundEnd(bool afterDisconnect);
    void AwardRound(TeamID team);
    static void MoveToTeamSpawn(CharacterMotor& character);

    // ---- remote calls (the master's) ----
    void StartWarmupRPC();
    void StartMatchRPC();
    void SyncRoundsRPC(int a, int b, std::string winnerTeam);
    void EndMatchRPC(std::string winner);

private:
    static bool InDuels();
    bool IsMaster() const;
    void Send(const char* method);
    void EndMatch(TeamID team);
    void RefreshStrip();
    Routine CheckAfterJoinRoutine();
    Routine WarmupRoutine();
    Routine RespawnAfterDelay(int viewId);
    Routine NextRoundRoutine();
    Routine FreezeTimeRoutine(int seconds);

    StaticEvent<CharacterMotor*>::Token joinedToken_ = 0;
    StaticEvent<CharacterMotor*>::Token leftToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace sk

#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "character/motor/CameraMode.h"
#include "character/motor/CharacterMotor.h"
#include "match/rooms/GameConfigData.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/PlayerConfigData.h"
#include "match/rooms/TeamID.h"
#include "match/rooms/TeamsScores.h"
#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/Player.h"

namespace sk {

class NetworkView;
class RoomClient;
class Transform;

// The spine of a match: one per map scene. It keeps the characters of the
// room, spawns the local player's character with the spawn values every copy
// reads back, writes the match start time, runs the match clock and its
// periods, credits our character's kills, keeps the team scores the master
// shares, decides battle-royale rounds and disconnects flooding clients. Its
// events tell the HUD, the modes and the character of joins, kills and
// period ends.
//
// Implementation: GameController.cpp (start, spawn, the character list,
// teams, room), GameControllerClock.cpp (clock, periods, continue and leave),
// GameControllerScores.cpp (kill credit, team scores, battle royale, flood
// control). Its remote calls travel on the scene view of its own object
// (kViewId); the room's notifications reach it through a relay component on
// the same object (GameControllerRoomEvents).
class GameController : public Networked<GameController> {
public:
    static constexpr int KillScoreReward = 10;
    static constexpr int KillAssistScoreReward = 3;
    // The scene view id of the controller's object in every map scene.
    static constexpr std::int32_t kViewId = 1;
    // Period lengths (seconds): the sniper and knives modes, every other mode.
    static constexpr double kLongPeriodSeconds = 300.0;
    static constexpr double kPeriodSeconds = 220.0;
    // The period-end routine waits this long after a period ends.
    static constexpr float kPeriodEndDelay = 0.82f;
    // A sender's repeat of a master broadcast within this time is ignored.
    static constexpr float kCallCooldownSeconds = 0.15f;
    // More networked instantiations of one sender within a second disconnect it.
    static constexpr std::size_t kMaxInstantiationsPerSecond = 5;
    // Our character is lifted this high above its start point.
    static constexpr float kBattleRoyaleLift = 40.0f;
    static constexpr const char* kKickLine =
        "[ANTI-CHEAT] Closing connection for malicious player ID: {0} ({1})";
    static constexpr const char* kDuplicateBotLine =
        "[ANTI-CHEAT] Duplicate bot detected with ID: {0}. Kicking instantly.";
    static constexpr const char* kInstantiateSpamLine =
        "[ANTI-CHEAT] Player {0} is spamming Instantiate! Action: Kick.";
    // Name of the scene object of our character once spawned.
    static constexpr const char* kOurPlayerObjectName = "------OUR_PLAYER------";
    // Error line of a stale character of our own actor found at spawn.
    static constexpr const char* kDuplicateCharacterLine = "SIT!!!";
    // The spawn waits for the shared clock to pass this many seconds.
    static constexpr double kSpawnClockSeconds = 1.0;

    // ---- fields ----
    // The other players' characters, in arrival order (ours is OurPlayer).
    std::vector<Handle<CharacterMotor>> Players;
    Handle<CharacterMotor> OurPlayer;
    double GameStartTime = -60;
    double TimeUntilTheEndOfLevel = 0;
    bool IsLevelFinished = false;
    CameraMode cameraMode = CameraMode::TPS;
    TeamsScores teamScores;
    bool startTimeKnown = false;
    double matchStartTime = 0;
    int lastPeriod = -1;
    int currentPeriod = -1;
    std::vector<GameMode> jetpackEnabledModes{GameMode::FreeMode, GameMode::Training,
                                              GameMode::Sandbox};
    std::map<int, float> lastCallTimes;
    std::map<int, std::vector<float>> instantiateTimes;
    // Uniform scale of every character of the match.
    float globalScaleKoeff = 1.0f;

    // ---- per-world statics ----
    static WorldStatic<Handle<GameController>> instance;
    static WorldStatic<PlayerConfigData> playerConfigData;
    static WorldStatic<bool> isOffline;
    // Set when a controller is created: Android and iPhone.
    static WorldStatic<bool> isMobile;
    // A character registered (ours included), before it is listed.
    static StaticEvent<CharacterMotor*> PlayerJoined;
    // A character is removed; it is still listed while this runs.
    static StaticEvent<CharacterMotor*> PlayerDisconnected;
    static StaticEvent<CharacterMotor*> OurPlayerCreated;
    static StaticEvent<CharacterMotor*> PlayerKilled;
    static StaticEvent<> OurPlayerKilled;
    static StaticEvent<> PlayerMakeKill;
    static StaticEvent<> PlayerMakeKillAssist;
    static StaticEvent<> ContinueMatch;
    static StaticEvent<std::string> BattleRoyaleFinished;
    static StaticEvent<> MatchTimeEnded;

    // The world's match configuration (made when a controller is created).
    static GameConfigData* gameConfigData() { return GameConfigData::Current(); }
    static StaticEvent<>::Token AddMatchTimeEndedHandler(StaticEvent<>::Handler handler);
    static void RemoveMatchTimeEndedHandler(StaticEvent<>::Token token);
    // The controller of the current world, or nullptr.
    static GameController* Get() { return (*instance).Get(); }

    static const RpcTable& Rpcs();

    // ---- operations ----
    void SpawnOurPlayer();
    // Starts the spawn routine; every team choice runs it.
    void RespawnAfterTeamChange();
    // A character finished its start-up (every client, every character).
    void OnPlayerConnected(GameObject& characterObject);
    void RemovePlayer(CharacterMotor& character);
    std::vector<CharacterMotor*> GetAllPlayers() const;
    // GetAllPlayers without a second character of the same owner (the first
    // is kept); characters without network identity are skipped.
    std::vector<CharacterMotor*> GetDistinctPlayers() const;
    // Team A or B score, -1 for other teams.
    int GetTeamScore(TeamID team) const;
    // Sum of the scores of our team's characters (ours included); -1 without ours.
    int GetOurTeamScoreSum() const;
    bool IsOurTeam(TeamID team) const;
    Color GetTeamColor(TeamID team) const;
    Color GetTeamColorRelative(TeamID team) const;
    bool IsJetpackEnabled() const;
    // A bool room property; the default outside a room or when absent.
    static bool GetRoomBool(std::string_view key, bool defaultValue);
    static bool IsMainMenuScene();
    void LeaveRoom();
    // Instantiates the props of the saved sandbox map waiting in the match
    // configuration (each named template that exists, group 0).
    void ApplyLoadedSandboxItems();
    // Where our character spawns in the current mode for `team`.
    Transform& SpawnPointFor(TeamID team) const;
    // Whether the spawn point of `mode` depends on the player's team (team
    // fights, sniper fights, classic rounds, duels, team battle royale).
    static bool SpawnsByTeam(GameMode mode);
    // A character owned by that actor is listed (ours included).
    bool HasCharacterOfActor(int actor) const;

    // ---- clock and periods ----
    // The clock runs in every mode but the zombie kill, battle royale and
    // chick jump, whose own rules end them.
    static bool HasClock(GameMode mode);
    // Whether a period end shows the final table (not in the sandbox,
    // training, free mode, present fight and zombie grinder).
    static bool AnnouncesPeriodEnds(GameMode mode);
    // The period length the controller chooses for a mode at its start.
    static double PeriodLengthFor(GameMode mode);
    // Every frame: the current period and the time left in it; a new period
    // ends the last one (once, on every client at the same shared time).
    void UpdateMatchTimer();
    void PeriodEndRoutine();
    // Game input off and the mode's final table open.
    void DisableInputAtPeriodEnd();
    // The play-again buttons of the final tables: the table goes, our
    // character comes back with full health and zero figures, then the
    // ContinueMatch event. (The event keeps that name, so the operation
    // bears another.)
    void ContinueAfterPeriodEnd();
    // Our character goes, the room is left, then the main menu loads.
    void GoToMainMenu();

    // ---- kill credit, team scores, battle royale ----
    // A character died (every client): credits our character only.
    void OnPlayerKilled(CharacterMotor& victim);
    void RewardKill();
    void RewardAssist();
    // Points for a team in the team modes; the master adds them and
    // broadcasts, another client asks the master to add its character's.
    void AddTeamScore(int points, TeamID team);
    // A character's score change (CharacterMotor::AddScore): its team's
    // points in the team fight only; the sniper and knives modes score by
    // deaths alone.
    void AddCharacterScore(int points, TeamID team);
    // Master: "SyncTeamScoreR" with both scores to everyone.
    void BroadcastTeamScores();
    // Master only: both scores 0, broadcast.
    void ResetTeamScores();
    // Master only: starts the battle-royale round for everyone.
    void SendStartBattleRoyale();
    // Master in the battle royale: one or no survivor decides the round.
    void CheckBattleRoyaleEnd();
    // False when `actor`'s previous accepted call came less than `seconds`
    // ago; otherwise the time is stored and true.
    bool IsCooldownOver(int actor, float seconds);
    // Logs and, on the master, closes that player's connection.
    void KickPlayer(const Player& player);
    // Records a networked instantiation of `actor`; false (and a kick) when
    // it made more than five within a second.
    bool CheckInstantiateRate(int actor);

    // ---- remote calls ----
    void SyncTeamScoreR(int teamAScore, int teamBScore, const RpcInfo& info);
    void StartBattleRoyaleR(const RpcInfo& info);
    void BattleRoyaleFinishedR(std::string winner, const RpcInfo& info);
    // To the master: points our character earned for its team.
    void AddTeamScoreR(int points, const RpcInfo& info);

    // ---- lifecycle ----
    void Awake() override;
    Routine StartRoutine() override;
    void Update() override;
    void OnDestroy() override;

    // ---- room service notifications (through GameControllerRoomEvents) ----
    void OnPlayerEnteredRoom(const Player& player);
    void OnPlayerLeftRoom(const Player& player);
    void OnMasterClientSwitched(const Player& newMaster);
    void OnRoomPropertiesUpdate(const ValueTable& changed);
    void OnRemoteInstantiate(NetworkView& view, const RpcInfo& info);

private:
    RoomClient& rooms() const;
    bool IsMaster() const;
    Routine SpawnRoutine();
    Routine StartTimeRoutine();
    // Reads the room's "starttime"; false when it has none that parses.
    bool ReadStartTime();
    void RemoveDuplicatesOfOurs();
    // A period ended: the event, the routine, the table, our character paused.
    void EndPeriod();
    Routine PeriodEndSteps();
    Routine LeaveRoutine();
    // The guard of the master's three broadcasts: true when it may take effect.
    bool AcceptMasterCall(const RpcInfo& info);
    // Team scores only count in these modes.
    static bool KeepsTeamScores(GameMode mode);
    void ApplyTeamPoints(int points, TeamID team);
    CharacterMotor* CharacterOfActor(int actor) const;

    bool primary_ = false;
    // A character joined before ours existed: ours sends its state once it
    // has registered.
    bool stateOwedToNewcomers_ = false;
};

}  // namespace sk

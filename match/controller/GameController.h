#pragma once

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
#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

class RoomClient;
class Transform;

// The spine of a match: one per map scene. It keeps the characters of the
// room, spawns the local player's character with the spawn values every copy
// reads back, writes the match start time, and carries the events through
// which the HUD, the modes and the character learn of joins and leaves.
class GameController : public RoomCallbacks {
public:
    static constexpr int KillScoreReward = 10;
    static constexpr int KillAssistScoreReward = 3;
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

    // ---- operations ----
    void SpawnOurPlayer();
    // Starts the spawn routine; every team choice runs it.
    void RespawnAfterTeamChange();
    // A character finished its start-up (every client, every character).
    void OnPlayerConnected(GameObject& characterObject);
    void RemovePlayer(CharacterMotor& character);
    // A character died (every client runs it for every death): raises
    // PlayerKilled, and OurPlayerKilled when it is ours.
    void OnPlayerKilled(CharacterMotor& character);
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

    // ---- lifecycle ----
    void Awake() override;
    Routine StartRoutine() override;
    void OnDestroy() override;

    // ---- room service notifications ----
    void OnPlayerLeftRoom(const Player& player) override;
    void OnMasterClientSwitched(const Player& newMaster) override;
    void OnRoomPropertiesUpdate(const ValueTable& changed) override;

private:
    RoomClient& rooms() const;
    Routine SpawnRoutine();
    Routine StartTimeRoutine();
    // Reads the room's "starttime"; false when it has none that parses.
    bool ReadStartTime();
    void RemoveDuplicatesOfOurs();

    bool primary_ = false;
    // A character joined before ours existed: ours sends its state once it
    // has registered.
    bool stateOwedToNewcomers_ = false;
};

}  // namespace sk

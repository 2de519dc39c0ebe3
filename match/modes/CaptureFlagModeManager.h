#pragma once

#include <cstdint>

#include "match/rooms/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class CharacterMotor;

// The captures of both teams in capture the flag. The client that controls
// the manager's scene view (the master) counts them and shares them with
// "SyncCFScore", after each capture and whenever a player joins; every
// client stores the pair, shows it on the score strip with our team first,
// and the final table reads and resets it. Outside the mode it removes
// itself.
class CaptureFlagModeManager : public Networked<CaptureFlagModeManager> {
public:
    static constexpr std::int32_t kViewId = 22;
    static constexpr const char* kCaptureMessage = "Flag captured! +1 score";

    static WorldStatic<Handle<CaptureFlagModeManager>> instance;
    static CaptureFlagModeManager* Get() { return (*instance).Get(); }
    static const RpcTable& Rpcs();

    int teamAScore = 0;
    int teamBScore = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One capture for `team` (A or B; others change nothing).
    void AddCapture(TeamID team, CharacterMotor* carrier);
    // The controlling client: "SyncCFScore" with its scores to everyone.
    void BroadcastScores(CharacterMotor* character);
    // Team A or B's captures, -1 for other teams.
    int GetScore(TeamID team) const;
    // Both 0, and the strip's team scores too (the final table, after reading).
    void ResetScores();

    // ---- remote call (the controlling client's) ----
    void SyncCFScore(int a, int b);

private:
    void ShowOnStrip() const;
};

}  // namespace sk

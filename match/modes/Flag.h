#pragma once

#include <cstdint>

#include "character/motor/CharacterMotor.h"
#include "match/rooms/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class CaptureFlagModeManager;

// A team's flag in capture the flag. Touching it takes it (the enemy's, or
// one's own away from home); it rides above the carrier at half size; a
// carrier's death drops it where it is; brought to the other team's base it
// scores for the team opposite the flag, brought home by its own team it is
// returned. Every decision is the flag's controlling client's (the master's,
// a scene view); its position reaches the others through its state stream.
class Flag : public Networked<Flag> {
public:
    static constexpr float kCarryHeight = 1.8f;
    static constexpr float kCarriedScale = 0.5f;
    // A touching character stands at most this far from the flag.
    static constexpr float kReach = 3.0f;
    // Positions farther from the origin are on no map.
    static constexpr float kMaxCoordinate = 10000.0f;

    static const RpcTable& Rpcs();

    // ---- set on the scene object ----
    TeamID myTeam = TeamID::None;
    Handle<Transform> initPos;
    Handle<Collider> hardCollider;
    Handle<MeshRenderer> meshRenderer;

    // ---- state ----
    Handle<CharacterMotor> carrier;
    bool isOnBase = true;
    Handle<Rigidbody> body;
    Handle<CaptureFlagModeManager> modeManager;

    Routine StartRoutine() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;

    CaptureFlagModeManager* GetModeManager();
    // The controlling client tells a newcomer who carries the flag.
    void SendCarrier(CharacterMotor* character);
    // At a match end, every client, without a message: home and free.
    void ResetToBase();
    // Our copy sees the carrier dead or gone: dropped here, then told.
    void Drop();
    // Whether a carrier was set (it may have been destroyed since).
    bool HasCarrier() const { return hasCarrier_; }

    // ---- remote calls ----
    // The controlling client's: the carrier's view id, or -1 for home.
    void SetFlagBusy(int ownerId);
    // Any client whose copy saw the carrier die; acted on only where the
    // receiver's copy sees it too.
    void OnDropR();

private:
    bool IsController() const;
    void SendBusy(int ownerId);
    void GoHome();
    void ApplyDrop();
    void SetScale(float scale);

    bool hasCarrier_ = false;
    bool active_ = false;
};

}  // namespace sk

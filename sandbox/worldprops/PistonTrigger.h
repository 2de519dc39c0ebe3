#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// A networked piston that a player next to it extends or retracts with the
// match window's interact button. Out, it pushes a chain of loose bodies in
// front of its head and refuses to move when the chain is blocked; a sticky
// piston pulls back the body touching its face. Every client runs the same
// move on its own copy, and moves only the bodies it controls.
class PistonTrigger : public Networked<PistonTrigger> {
public:
    static constexpr const char* kJammedLine = "Поршень заклинило!";
    static constexpr float kArrivedDistance = 0.001f;
    static constexpr float kBoxScale = 0.45f;

    static const RpcTable& Rpcs();

    Handle<Transform> piston;  // the moving head
    Handle<Transform> startPoint;
    Handle<Transform> endPoint;
    float speed = 8.0f;
    bool isSticky = false;
    int maxPushLimit = 12;
    int pushLayers = 0;
    int immovableLayers = 0;
    float pushCheckDistance = 1.1f;
    Handle<AudioSource> audioSource;
    AudioClip extendSound;
    AudioClip retractSound;
    Handle<ParticleSystem> steamParticles;
    bool extended = false;
    bool moving = false;

    // The window's interact button: toggles for everyone unless it is moving.
    void RequestToggle();
    void RPC_TogglePiston();

    // Whether the head may go out along `direction`; fills `pushed` with the
    // chain it would push.
    bool CanExtend(Vector3 direction, std::vector<Handle<Rigidbody>>& pushed) const;
    // The body touching the head's face, if any.
    std::vector<Handle<Rigidbody>> CollectStuckBody(Vector3 direction) const;
    void PlaySound(const AudioClip& clip);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Vector3 StrokeDirection() const;
    Vector3 BoxHalfExtents() const;
    Routine MoveRoutine(Vector3 target, std::vector<Handle<Rigidbody>> bodies);
    void ClearWindowTarget();

    bool firstEnableDone_ = false;
};

}  // namespace sk

#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

// The fire of a molotov: a local copy on every client that grows from radius
// 1 to `maxRadius` and damages everything damageable inside it every
// `damageInterval`, from the first instant, for `lifetime` seconds. Only the
// thrower's copy deals damage (the master's copy for a fire without a
// thrower), so each tick counts once in the room.
class MolotovFireZone : public MonoBehaviour {
public:
    float damagePerSecond = 0.0f;
    float maxRadius = 0.0f;
    Handle<NetworkView> ownerView;
    float lifetime = 7.0f;
    float damageInterval = 0.5f;
    float spreadSpeed = 1.2f;
    float currentRadius = 1.0f;

    // Starts the fire: `damage` per second within the growing radius, up to
    // `radius`, on behalf of `owner` (may be none).
    void Begin(float damage, float radius, NetworkView* owner);
    // This client's copy is the one that deals the damage.
    bool DealsDamageHere() const;

private:
    Routine Spread();
    Routine DamageTicks();

    bool hadOwner_ = false;
};

}  // namespace sk

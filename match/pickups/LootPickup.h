#pragma once

#include "character/pickups/IPickupClaim.h"
#include "platform/base/Vector3.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// On a loot item a broken crate dropped: it is taken once for the room, so
// our own character touching it asks the generator's arbiter (the master)
// for it. Every client placed its copy at the same `dropPosition` from the
// same call, so that place names the drop in the room.
class LootPickup : public MonoBehaviour, public IPickupClaim {
public:
    Vector3 dropPosition;

    void Claim(CharacterMotor& taker) override;
};

}  // namespace sk

#pragma once

#include "character/pickups/IPickupClaim.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// On a bonus placed on a bonus point: it is taken once for the room, so our
// own character touching it asks the generator's arbiter (the master) for it
// instead of taking it.
class BonusPickup : public MonoBehaviour, public IPickupClaim {
public:
    void Claim(CharacterMotor& taker) override;
};

}  // namespace sk

#pragma once

namespace sk {

class CharacterMotor;

// A pickup taken once for the whole room: the owner's character that touches
// it asks for it (Claim) instead of taking it, and is handed it
// (CharacterPickups::Grant) when the room's arbiter says it came first.
class IPickupClaim {
public:
    virtual ~IPickupClaim() = default;
    virtual void Claim(CharacterMotor& taker) = 0;
};

}  // namespace sk

#include "match/pickups/LootPickup.h"

#include "match/pickups/AmmoGenerator.h"

namespace sk {

void LootPickup::Claim(CharacterMotor& taker) {
    (void)taker;  // the master knows the asker from the call
    if (AmmoGenerator* generator = AmmoGenerator::Get())
        generator->RequestLoot(*this);
}

}  // namespace sk

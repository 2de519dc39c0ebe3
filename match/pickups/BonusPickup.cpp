#include "match/pickups/BonusPickup.h"

#include "match/pickups/AmmoGenerator.h"
#include "platform/engine/GameObject.h"

namespace sk {

void BonusPickup::Claim(CharacterMotor& taker) {
    (void)taker;  // the master knows the asker from the call
    const Transform* point = transform().parent();
    if (point == nullptr)
        return;
    if (AmmoGenerator* generator = AmmoGenerator::Get())
        generator->RequestBonus(*point);
}

}  // namespace sk

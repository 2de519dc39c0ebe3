#include "match/pickups/BonusPickup.h"

#include "character/motor/CharacterMotor.h"
#include "match/pickups/AmmoGenerator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace sk {

bool BonusPickup::IsOurCharacter(Collider& other) {
    const CharacterMotor* character = other.GetComponentInParent<CharacterMotor>();
    return character != nullptr && character->IsMine() && !character->isRemoteCopy;
}

void BonusPickup::OnTriggerEnter(Collider& other) {
    if (IsOurCharacter(other))
        ++ourContacts_;
}

void BonusPickup::OnTriggerExit(Collider& other) {
    if (IsOurCharacter(other) && ourContacts_ > 0)
        --ourContacts_;
}

void BonusPickup::OnDestroy() {
    // Taken by our character: destroyed alone, not with its point or scene.
    const Transform* point = transform().parent();
    if (takenElsewhere || ourContacts_ == 0 || point == nullptr ||
        point->gameObject().destroyPending())
        return;
    if (AmmoGenerator* generator = AmmoGenerator::Get())
        generator->OnBonusTaken(*point);
}

}  // namespace sk

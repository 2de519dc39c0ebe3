#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// On a bonus placed on a bonus point: notices whether our own character is
// touching it, so that when the character takes it (the pickup is destroyed
// then) the generator tells the other clients to remove theirs.
class BonusPickup : public MonoBehaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

    // The bonus was removed for a peer's taking; nothing is announced.
    bool takenElsewhere = false;

private:
    static bool IsOurCharacter(Collider& other);
    int ourContacts_ = 0;
};

}  // namespace sk

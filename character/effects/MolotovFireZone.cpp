/*
 * Runs two coroutines side by side from Begin: one grows the fire, the other deals damage at the
 * radius reached so far. Each tick asks anew whether this client deals the damage.
 */
#include "character/effects/MolotovFireZone.h"

#include "character/effects/AreaDamage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void MolotovFireZone::Begin(float damage, float radius, NetworkView* owner) {
    damagePerSecond = damage;
    maxRadius = radius;
    ownerView = owner;
    // An empty handle alone cannot tell a fire that never had a thrower from one whose thrower is
    // gone.
    hadOwner_ = owner != nullptr;
    StartCoroutine(Spread());
    StartCoroutine(DamageTicks());
    Object::Destroy(&gameObject(), lifetime);
}

bool MolotovFireZone::DealsDamageHere() const {
    if (const NetworkView* owner = ownerView.Get())
        return owner->IsMine();
    // A thrower who has left takes its fire with it.
    if (hadOwner_)
        return false;
    const RoomClient& rooms = world().Service<RoomClient>();
    return !rooms.InRoom() || rooms.IsMasterClient();
}

Routine MolotovFireZone::Spread() {
    while (currentRadius < maxRadius) {
        // At 1.2 per second, growing from 1 to 4 takes about 2.5 s.
        currentRadius += spreadSpeed * Time::deltaTime();
        transform().SetLocalScale(Vector3(currentRadius, currentRadius, currentRadius));
        co_await NextFrame{};
    }
}

Routine MolotovFireZone::DamageTicks() {
    for (;;) {
        if (DealsDamageHere()) {
            const NetworkView* owner = ownerView.Get();
            // A tick deals its share of the rate: 10 per second every 0.5 s is 5.
            AreaDamage::Deal(transform().position(), currentRadius,
                             damagePerSecond * damageInterval,
                             owner != nullptr ? owner->viewId() : 0);
        }
        co_await WaitForSeconds{damageInterval};
    }
}

}  // namespace sk

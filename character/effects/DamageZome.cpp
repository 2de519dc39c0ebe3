/*
 * Keeps a list of this client's receivers inside the trigger and hurts those whose period has run
 * out. Enter and exit maintain the list, dropping receivers that no longer exist; stay reads it.
 */
#include "character/effects/DamageZome.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

// A first hit is due at once.
constexpr float kNeverHurt = -10.0f;

}  // namespace

void DamageZome::DropGone() {
    std::erase_if(targets, [](const TrgTarget& t) { return !t.damageReciver; });
}

void DamageZome::OnTriggerEnter(Collider& other) {
    DropGone();
    const GameObject& object = other.gameObject();
    DamageReciver2* receiver = object.GetComponent<DamageReciver2>();
    const NetworkView* view = object.GetComponent<NetworkView>();
    if (receiver != nullptr && view != nullptr && view->IsMine())
        targets.push_back({receiver, kNeverHurt});
}

void DamageZome::OnTriggerExit(Collider& other) {
    DropGone();
    const GameObject& object = other.gameObject();
    const DamageReciver2* receiver = object.GetComponent<DamageReciver2>();
    // Ownership is not asked here, so an object whose view changed hands inside the zone is still
    // removed.
    if (receiver == nullptr || object.GetComponent<NetworkView>() == nullptr)
        return;
    std::erase_if(targets,
                  [receiver](const TrgTarget& t) { return t.damageReciver.Get() == receiver; });
}

void DamageZome::OnTriggerStay(Collider&) {
    const float now = Time::timeSinceLevelLoad();
    // A receiver may be removed by its own hit: walk by index over a copy.
    const std::vector<TrgTarget> due = targets;
    for (std::size_t i = 0; i < due.size(); ++i) {
        DamageReciver2* receiver = due[i].damageReciver.Get();
        // A new entry is due even at level time 0, as 0 - (-10) exceeds a period of 1. The
        // comparison is strict: a receiver hurt at 5.0 is not due at exactly 6.0.
        if (receiver == nullptr || now - due[i].lastDmgTime <= damagePeriod)
            continue;
        receiver->Damage(damageVal, 0);
        // Stamps the live list, so a stay call for another collider in the same step finds nothing
        // due.
        for (TrgTarget& target : targets) {
            if (target.damageReciver.Get() == receiver)
                target.lastDmgTime = now;
        }
    }
}

}  // namespace sk

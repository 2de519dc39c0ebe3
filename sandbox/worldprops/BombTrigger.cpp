/*
 * Runs a bomb from zone entry to blast. The trigger callbacks offer it as the bomb target, Arm
 * lights the fuse and schedules Explode, and Explode deals the damage and destroys the object.
 * Forget withdraws the offer on exit, on explosion and on destruction.
 */
#include "sandbox/worldprops/BombTrigger.h"

#include "character/damage/DamageReciver2.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void BombTrigger::DeclareMessages(MessageTable& t) {
    // The name has to match the string Arm gives to Invoke, which finds the method by it.
    t.Add("Explode", &BombTrigger::Explode);
}

void BombTrigger::OnDestroy() {
    Forget();
}

void BombTrigger::Forget() {
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearBombTarget(*this);
}

void BombTrigger::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetBombTarget(*this);
}

void BombTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        Forget();
}

void BombTrigger::Arm() {
    if (armed_)
        return;
    // Nothing clears this flag, so a second call cannot schedule another explosion.
    armed_ = true;
    if (ParticleSystem* fuse = fuseFX.Get()) {
        fuse->gameObject().SetActive(true);
        fuse->Play();
    }
    Invoke("Explode", timer);
}

void BombTrigger::Explode() {
    // Withdrawn first, so the bomb is no longer on offer while it goes off.
    Forget();
    const Vector3 at = transform().position();
    if (const GameObject* effect = explosionFX.Get())
        Object::Instantiate(*effect, at, Quaternion::identity);
    for (const Handle<Collider>& hit : Physics::OverlapSphere(at, damageRadius)) {
        Collider* collider = hit.Get();
        if (collider == nullptr)
            continue;
        GameObject& object = collider->gameObject();
        // Receiver and view must sit on the collider's own object, as parents are not searched.
        // Damage has no falloff: 50 at the centre is 50 at the edge.
        DamageReciver2* receiver = object.GetComponent<DamageReciver2>();
        const NetworkView* view = object.GetComponent<NetworkView>();
        // Only what this client controls: each client hurts its own.
        if (receiver != nullptr && view != nullptr && view->IsMine())
            receiver->Damage(damageVal, 0);
    }
    Object::Destroy(&gameObject());
}

}  // namespace sk

/*
 * Carries a thrown body from launch to its end: Throw sets it moving, a collision or the delayed
 * "Explode" message ends it, and RecycleSelf gives it back. Explode only recycles here; derived
 * kinds override it to add a blast through DealAreaDamage. That method clears smoke wherever it
 * runs, but deals damage only where the thrower's view is local.
 */
#include "character/explosives/BaseGrenade.h"

#include <algorithm>
#include <vector>

#include "character/effects/AreaDamage.h"
#include "character/effects/SmokeCloudZone.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

void BaseGrenade::DeclareMessages(MessageTable& t) {
    // Invoke and CancelInvoke use this name, so the strings must match. Explode is virtual, so the
    // fuse runs the derived kind's override.
    t.Add("Explode", &BaseGrenade::Explode);
}

void BaseGrenade::Awake() {
    templateExplodeOnContact_ = explodeOnContact;
}

void BaseGrenade::Start() {
    GrenadeStart();
}

void BaseGrenade::RecycleSelf() {
    // Undoes a contact setting made for one shot, so the next user of this copy gets the
    // template's value.
    explodeOnContact = templateExplodeOnContact_;
    // A fuse left pending could blow up the copy's next flight.
    Defuse();
    BaseBulletScript::RecycleSelf();
}

void BaseGrenade::Step(float) {}

void BaseGrenade::OnTriggerContact(Collider&) {}

void BaseGrenade::OnCollisionEnter(const Collision& collision) {
    // A grenade blown up earlier in this step hears no more contacts.
    if (gameObject().activeInHierarchy())
        OnGrenadeCollision(collision);
}

void BaseGrenade::OnGrenadeCollision(const Collision& collision) {
    const Collider* other = collision.collider.Get();
    if (explodeOnContact || (other != nullptr && other->gameObject().CompareTag("Player"))) {
        Defuse();
        Explode();
    }
}

void BaseGrenade::Defuse() {
    CancelInvoke("Explode");
}

void BaseGrenade::Explode() {
    RecycleSelf();
}

Rigidbody* BaseGrenade::Body() {
    return GetComponent<Rigidbody>();
}

void BaseGrenade::Throw(float speed, float torque) {
    if (Rigidbody* body = Body()) {
        body->SetVelocity(transform().forward() * speed);
        // A copy from the pool keeps no spin from its last flight.
        body->SetAngularVelocity(Vector3::zero);
        body->AddTorque(Vector3(0, 0, torque), ForceMode::Impulse);
    }
}

bool BaseGrenade::DealsDamageHere() const {
    const NetworkView* thrower = parentView.Get();
    return thrower != nullptr && thrower->IsMine();
}

void BaseGrenade::DealAreaDamage() {
    const Vector3 center = transform().position();
    std::vector<SmokeCloudZone*> clouds;
    for (const Handle<Collider>& collider : Physics::OverlapSphere(
             center, damageRadius, Physics::AllLayers, QueryTriggerInteraction::Collide)) {
        SmokeCloudZone* cloud =
            collider ? collider->gameObject().GetComponentInParent<SmokeCloudZone>() : nullptr;
        if (cloud != nullptr && std::find(clouds.begin(), clouds.end(), cloud) == clouds.end())
            clouds.push_back(cloud);
    }
    for (SmokeCloudZone* cloud : clouds)
        cloud->ClearSmokeInSphere(center, damageRadius);
    // Negative damage turns the hits off; zero still goes through to the targets.
    if (damage < 0.0f || !DealsDamageHere())
        return;
    // `parentView` is not null here: DealsDamageHere has just checked it.
    AreaDamage::Deal(center, damageRadius, damage, parentView->viewId());
}

}  // namespace sk

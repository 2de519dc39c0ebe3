/*
 * Moves a pooled projectile each frame and decides when its flight ends. Update runs Step, which
 * moves first and ages second, while trigger contacts pass the shooter check and then reach OnHit.
 * Both endings go through the virtual RecycleSelf, so a subclass can clear its own flight state
 * there.
 */
#include "character/projectiles/BaseBulletScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

void BaseBulletScript::OnSpawned() {
    age = 0.0f;
    if (!isCollider)
        Launch();
}

void BaseBulletScript::RecycleSelf() {
    PooledObject::RecycleSelf();
}

void BaseBulletScript::Update() {
    Step(Time::deltaTime());
}

void BaseBulletScript::Step(float deltaTime) {
    Move(deltaTime);
    AgeStep(deltaTime);
}

void BaseBulletScript::Move(float deltaTime) {
    Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * (speed * deltaTime));
}

void BaseBulletScript::AgeStep(float deltaTime) {
    if (!gameObject().activeInHierarchy())
        return;  // given back earlier in this frame
    age += deltaTime;
    if (age >= lifeTime) {
        RecycleSelf();
        age = 0.0f;
    }
}

bool BaseBulletScript::IsShooters(const Collider& other) const {
    const NetworkView* view = other.gameObject().GetComponentInParent<NetworkView>(true);
    // With no shooter id nothing is exempt, and a collider with no view above it, such as a plain
    // wall, counts as foreign.
    if (view == nullptr || parentViewID == 0)
        return false;
    return view->viewId() == parentViewID || view->mainViewId() == parentViewID;
}

void BaseBulletScript::OnTriggerEnter(Collider& other) {
    if (!IsShooters(other))
        OnTriggerContact(other);
}

void BaseBulletScript::OnTriggerContact(Collider& other) {
    OnHit(other);
}

void BaseBulletScript::OnHit(Collider&) {
    RecycleSelf();
}

void BaseBulletScript::SetDamage(float value) {
    damage = value;
}

}  // namespace sk

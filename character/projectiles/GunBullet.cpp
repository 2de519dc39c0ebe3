#include "character/projectiles/GunBullet.h"

#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace sk {

namespace {

// The point 1.5 units above our player, when this client has one.
std::optional<Vector3> LocalPlayerHead() {
    return std::nullopt;
}

void FlashSuppression() {}

void ShowDamageNumber(float, Vector3) {}

}  // namespace

void GunBullet::OnSpawned() {
    SetEnabled(true);
    // A copy given back after a hit kept its age; a new flight starts at 0.
    age = 0.0f;
    if (TrailRenderer* trail = tr.Get())
        trail->Clear();
}

void GunBullet::RecycleSelf() {
    target.Reset();
    hit_.reset();
    BaseBulletScript::RecycleSelf();
}

void GunBullet::Step(float deltaTime) {
    BaseBulletScript::Step(deltaTime);
    // The age grows twice per frame, so a bullet that hits nothing is given
    // back after half its life time.
    AgeStep(deltaTime);
}

void GunBullet::OnTriggerContact(Collider&) {}

void GunBullet::SetDamage(float value) {
    damage = value;
    Launch();
}

void GunBullet::Launch() {
    target.Reset();
    hit_.reset();
    hitSurface = true;
    hitBodyPart = false;
    const Vector3 origin = transform().position();
    const Vector3 direction = transform().forward();
    RaycastHit hit;
    const bool didHit = Physics::Raycast(origin, direction, hit, kTraceLength, targetLayers,
                                         QueryTriggerInteraction::Collide);
    if (enableSuppressionEffect)
        NearMissCheck();
    if (!didHit || !hit.collider)
        return;
    GameObject& hitObject = hit.collider->gameObject();
    if (IDamageable* receiver = hitObject.GetComponentInParent<IDamageable>()) {
        hitSurface = false;
        if (hitObject.CompareTag("BodyPart")) {
            hitBodyPart = true;
            if (isOriginal) {
                target = receiver;
                ShowDamageNumber(damage, hit.point);
            }
        } else {
            target = receiver;
        }
    }
    hit_ = hit;
    if (hitRoutine_.running())
        StopCoroutine(hitRoutine_);
    const float travelTime = speed > 0.0f ? Vector3::Distance(origin, hit.point) / speed : 0.0f;
    hitRoutine_ = StartCoroutine(HitRoutine(hit, travelTime));
}

Routine GunBullet::HitRoutine(RaycastHit hit, float travelTime) {
    co_await WaitForSeconds{travelTime};
    if (isOriginal) {
        if (IDamageable* victim = target.Get())
            victim->Damage(damage, parentViewID);
    }
    ShowImpact(hit, hitSurface, hitBodyPart);
    if (recycleDelay < 0.0f) {
        co_await NextFrame{};
        RecycleSelf();
        co_return;
    }
    if (hit.collider)
        transform().SetParent(&hit.collider->transform(), true);
    SetEnabled(false);
    transform().SetPosition(hit.point);
    if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance())
        pool->RecycleAfter(recycleDelay, gameObject());
}

void GunBullet::ShowImpact(const RaycastHit& hit, bool surface, bool body) {
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    if (pool == nullptr)
        return;
    if (body)
        pool->ShowBodyImpact(hit.point, hit.normal);
    else
        pool->ShowSurfaceImpact(hit.point, hit.normal, type);
    if (surface && makesHole)
        pool->PlaceBulletHole(hit, body);
}

bool GunBullet::PassesNear(Vector3 origin, Vector3 direction, Vector3 head) {
    const Vector3 dir = direction.normalized();
    const float t = Vector3::Dot(head - origin, dir);
    if (t <= 0.0f || t >= kTraceLength)
        return false;
    return Vector3::Distance(head, origin + dir * t) < kNearMissRadius;
}

void GunBullet::NearMissCheck() const {
    if (isOriginal)
        return;
    const std::optional<Vector3> head = LocalPlayerHead();
    if (head && PassesNear(transform().position(), transform().forward(), *head))
        FlashSuppression();
}

}  // namespace sk

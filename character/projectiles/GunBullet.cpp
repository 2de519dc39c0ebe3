#include "character/projectiles/GunBullet.h"

#include "character/effects/SmokeCloudZone.h"
#include "character/motor/CharacterMotor.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldClock.h"
#include "platform/physics/Collider.h"

namespace sk {

namespace {

// The point 1.5 units above our player, when this client has one.
std::optional<Vector3> LocalPlayerHead() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return std::nullopt;
    return ours->transform().position() + Vector3::up * GunBullet::kHeadHeight;
}

void FlashSuppression() {
    if (GameWindow* window = GameWindow::Get())
        window->FlashSuppression();
}

void ShowDamageNumber(float damage, Vector3 point) {
    if (GameWindow* window = GameWindow::Get())
        window->ShowDamageNumber(damage, point);
}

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
    hitLanded_ = false;
    recycleFrame_ = -1;
    BaseBulletScript::RecycleSelf();
}

void GunBullet::Step(float deltaTime) {
    BaseBulletScript::Step(deltaTime);
    // The age grows twice per frame, so a bullet that hits nothing is given
    // back after half its life time.
    AgeStep(deltaTime);
    // Given back by its age: the hit it was flying to never lands.
    if (!gameObject().activeInHierarchy())
        return;
    const auto frame = Time::frameCount();
    if (recycleFrame_ >= 0 && frame >= recycleFrame_) {
        RecycleSelf();
        return;
    }
    // The hit lands once its travel time has passed, no earlier than the
    // frame after the launch.
    if (hit_ && !hitLanded_ && frame > launchFrame_ &&
        Time::timeAsDouble() + WorldClock::kDueTolerance >= hitAt_)
        LandHit();
}

void GunBullet::OnTriggerContact(Collider&) {}

void GunBullet::SetDamage(float value) {
    damage = value;
    Launch();
}

void GunBullet::Launch() {
    target.Reset();
    hit_.reset();
    hitLanded_ = false;
    recycleFrame_ = -1;
    hitSurface = true;
    hitBodyPart = false;
    const Vector3 origin = transform().position();
    const Vector3 direction = transform().forward();
    RaycastHit hit;
    const bool didHit = Physics::Raycast(origin, direction, hit, kTraceLength, targetLayers,
                                         QueryTriggerInteraction::Collide);
    // Smoke on the way thins along the bullet's path.
    SmokeCloudZone::ClearAlongRayInAll(origin, direction, didHit ? hit.distance : kTraceLength);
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
    // A plain countdown rather than a routine per bullet: hundreds fly at once.
    const float travelTime = speed > 0.0f ? Vector3::Distance(origin, hit.point) / speed : 0.0f;
    hitAt_ = Time::timeAsDouble() + travelTime;
    launchFrame_ = Time::frameCount();
}

void GunBullet::LandHit() {
    hitLanded_ = true;
    const RaycastHit hit = *hit_;
    if (isOriginal) {
        if (IDamageable* victim = target.Get())
            victim->Damage(damage, parentViewID);
    }
    ShowImpact(hit, hitSurface, hitBodyPart);
    if (!gameObject().activeInHierarchy())
        return;  // the damage ended the bullet's scene
    if (recycleDelay < 0.0f) {
        recycleFrame_ = Time::frameCount() + 1;
        return;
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

/*
 * Hands out pooled copies of projectiles and effects and gives the timed ones back later. A copy
 * spawned here gets a fresh number from MarkSpawned, and RecycleAfter stores that number in a
 * timer on a heap. Update pops the due timers and Expire recycles a copy only if its number is
 * still the same, so an old timer cannot end a newer use. Bullet holes have no timer and are
 * limited by count in KeepHole instead.
 */
#include "character/projectiles/WeaponsPoolManager.h"

#include <algorithm>
#include <iterator>

#include "core/pool/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldClock.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

WorldStatic<Handle<WeaponsPoolManager>> WeaponsPoolManager::instance;

namespace {

// How long an effect stays out before its timer gives it back.
constexpr float kSurfaceImpactSeconds = 0.8f;
constexpr float kBodyImpactSeconds = 1.0f;
constexpr float kExplosionSeconds = 2.0f;
constexpr float kSmokeExplosionSeconds = 14.0f;
constexpr float kFireExplosionSeconds = 6.0f;
constexpr float kDeathEffectSeconds = 1.9f;

// A template left unset is skipped, so a scene need not provide all of them.
void Fill(const Handle<GameObject>& effect, int size) {
    if (GameObject* prefab = effect.Get())
        ObjectPool::CreatePool(prefab, size);
}

}  // namespace

void WeaponsPoolManager::Awake() {
    instance = this;
}

void WeaponsPoolManager::OnDestroy() {
    // Another manager may have replaced this one in its own Awake; clearing without the check
    // would drop that newer one.
    if (instance.Get(world()).Get() == this)
        instance.Get(world()) = nullptr;
}

void WeaponsPoolManager::Start() {
    FillPools();
}

void WeaponsPoolManager::FillPools() {
    Fill(gunBullet, 30);
    Fill(laser, 30);
    Fill(btrBullet, 30);
    Fill(snowball, 20);
    Fill(weldBullet, 40);
    Fill(blasterBullet, 10);
    Fill(missile1, 5);
    Fill(arrow, 4);
    Fill(bloodParticles, 6);
    Fill(bulletParticles, 10);
    Fill(grenade, 3);
    Fill(grenadeGunBullet, 3);
    if (!playerKillEffects.empty())
        Fill(playerKillEffects.front(), 3);
    for (const auto& explosion : presentExplosions)
        Fill(explosion, 20);
    Fill(smokeGrenade, 3);
    Fill(molotovGrenade, 3);
    Fill(smokeGrenadeExplosion, 3);
    Fill(molotovGrenadeExplosion, 3);
    // Not pre-made, but registered so that a copy given back is reused.
    Fill(bulletHole, 0);
    Fill(bulletHoleOnPlayer, 0);
    Fill(carExplosion, 0);
    Fill(grenadeExplosion, 0);
    Fill(missile1Explosion, 0);
}

// Smoke grenades, molotovs and presents have an impact effect in ShowSurfaceImpact but no template
// here, so SpawnProjectile returns nullptr for them. Their copies come from SpawnGrenade.
GameObject* WeaponsPoolManager::ProjectileTemplate(BulletType type) const {
    switch (type) {
        case BulletType::GunBullet:
            return gunBullet.Get();
        case BulletType::Missile_1:
            return missile1.Get();
        case BulletType::Grenade:
            return grenade.Get();
        case BulletType::Arrow:
            return arrow.Get();
        case BulletType::BlasterBullet:
            return blasterBullet.Get();
        case BulletType::GrenadeGunBullet:
            return grenadeGunBullet.Get();
        case BulletType::SnowBall:
            return snowball.Get();
        case BulletType::Weld:
            return weldBullet.Get();
        case BulletType::Lazer:
            return laser.Get();
        case BulletType::BTRBullet:
            return btrBullet.Get();
        default:
            return nullptr;
    }
}

BaseBulletScript* WeaponsPoolManager::Shoot(BulletType type, const Vector3& position,
                                            const Quaternion& rotation, NetworkView* shooter,
                                            bool isOriginal) {
    return SpawnProjectile(type, position, rotation, shooter, isOriginal);
}

BaseBulletScript* WeaponsPoolManager::SpawnProjectile(BulletType type, const Vector3& position,
                                                      const Quaternion& rotation,
                                                      NetworkView* shooter, bool isOriginal) {
    GameObject* prefab = ProjectileTemplate(type);
    if (prefab == nullptr)
        return nullptr;
    GameObject* copy = ObjectPool::Spawn(prefab, position, rotation);
    if (copy == nullptr)
        return nullptr;
    // Numbered before anything can set a timer on the copy, since RecycleAfter records the number
    // that is current when it is called.
    MarkSpawned(*copy);
    BaseBulletScript* bullet = copy->GetComponent<BaseBulletScript>();
    if (bullet == nullptr)
        return nullptr;
    bullet->parentView = shooter;
    // Without a shooter the id is 0, which IsShooters reads as "nobody", so contact with any
    // collider then counts. Assigning it every time also overwrites the id left from the copy's
    // previous flight.
    bullet->parentViewID = shooter != nullptr ? shooter->viewId() : 0;
    bullet->isOriginal = isOriginal;
    // Runs after the shooter fields are set, because the base OnSpawned may call Launch at once. A
    // GunBullet does not trace here: its trace starts when the caller sets the damage.
    bullet->OnSpawned();
    lastProjectile = bullet;
    return bullet;
}

GameObject* WeaponsPoolManager::SpawnEffect(const Template& effect, const Vector3& position,
                                            const Quaternion& rotation) {
    GameObject* prefab = effect.Get();
    if (prefab == nullptr)
        return nullptr;
    GameObject* copy = ObjectPool::Spawn(prefab, position, rotation);
    if (copy != nullptr)
        MarkSpawned(*copy);
    return copy;
}

void WeaponsPoolManager::ShowSurfaceImpact(const Vector3& point, const Vector3& normal,
                                           BulletType type) {
    Template effect;
    // The default holds for missiles and both kinds of exploding grenade; the other cases set
    // their own time. Only the bullet particles are turned to the surface, while explosions keep
    // the identity rotation.
    float seconds = kExplosionSeconds;
    bool faceNormal = false;
    switch (type) {
        case BulletType::GunBullet:
        case BulletType::BlasterBullet:
        case BulletType::SnowBall:
        case BulletType::Weld:
        case BulletType::Lazer:
        case BulletType::BTRBullet:
            effect = bulletParticles;
            seconds = kSurfaceImpactSeconds;
            faceNormal = true;
            break;
        case BulletType::Missile_1:
            effect = missile1Explosion;
            break;
        case BulletType::Grenade:
        case BulletType::GrenadeGunBullet:
            effect = grenadeExplosion;
            break;
        case BulletType::SmokeGrenade:
            effect = smokeGrenadeExplosion;
            seconds = kSmokeExplosionSeconds;
            break;
        case BulletType::MolotovGrenade:
            effect = molotovGrenadeExplosion;
            seconds = kFireExplosionSeconds;
            break;
        case BulletType::Present:
            // With an empty list the effect stays unset, SpawnEffect returns nullptr and nothing
            // is shown.
            if (!presentExplosions.empty())
                effect = presentExplosions[static_cast<std::size_t>(
                    Random::Range(0, static_cast<int>(presentExplosions.size())))];
            seconds = kFireExplosionSeconds;
            break;
        default:
            return;
    }
    GameObject* copy = SpawnEffect(effect, point, Quaternion::identity);
    if (copy == nullptr)
        return;
    if (faceNormal)
        copy->transform().SetUp(normal);
    lastImpact = copy;
    RecycleAfter(seconds, *copy);
}

void WeaponsPoolManager::ShowBodyImpact(const Vector3& point, const Vector3& normal) {
    GameObject* copy = SpawnEffect(bloodParticles, point, Quaternion::identity);
    if (copy == nullptr)
        return;
    copy->transform().SetUp(normal);
    lastImpact = copy;
    RecycleAfter(kBodyImpactSeconds, *copy);
}

void WeaponsPoolManager::PlaceBulletHole(const RaycastHit& hit, bool onPlayer) {
    GameObject* copy =
        SpawnEffect(onPlayer ? bulletHoleOnPlayer : bulletHole, hit.point, Quaternion::identity);
    if (copy == nullptr)
        return;
    copy->transform().SetUp(hit.normal);
    // Parented to what was hit, so the hole moves with it. It also shares its fate: if that object
    // is destroyed the hole goes too, and KeepHole later drops the dead handle.
    if (hit.collider)
        copy->transform().SetParent(&hit.collider->transform(), true);
    lastBulletHole = copy;
    // Each kind has its own queue and its own cap, so holes on players never push out holes on
    // walls.
    KeepHole(onPlayer ? playerHoles_ : holes_, *copy);
}

void WeaponsPoolManager::KeepHole(std::deque<Handle<GameObject>>& holes, GameObject& hole) {
    // Holes have no timer; past the cap the oldest still out goes back first.
    std::erase_if(
        holes, [](const Handle<GameObject>& h) { return !h || !ObjectPool::IsSpawned(h.Get()); });
    holes.emplace_back(&hole);
    // Entries that are gone or already back in the pool were dropped above and do not use up the
    // cap. With 64 holes still out, the new one makes 65, the front one is recycled and 64 remain.
    while (holes.size() > kMaxBulletHoles) {
        ObjectPool::Recycle(holes.front().Get());
        holes.pop_front();
    }
}

GameObject* WeaponsPoolManager::TakeDeathEffect() {
    // Returns before an index is drawn, as an empty list has no valid one.
    if (playerKillEffects.empty())
        return nullptr;
    const auto& effect = playerKillEffects[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(playerKillEffects.size())))];
    GameObject* copy = SpawnEffect(effect, Vector3::zero, Quaternion::identity);
    if (copy == nullptr)
        return nullptr;
    lastDeathEffect = copy;
    RecycleAfter(kDeathEffectSeconds, *copy);
    return copy;
}

GameObject* WeaponsPoolManager::SpawnGrenade(const Vector3& position, const Quaternion& rotation,
                                             int code) {
    switch (code) {
        case 2:
            return SpawnEffect(grenade, position, rotation);
        case 4:
            return SpawnEffect(smokeGrenade, position, rotation);
        case 5:
            return SpawnEffect(molotovGrenade, position, rotation);
        case 6:
            return SpawnEffect(present, position, rotation);
        default:
            return nullptr;
    }
}

// Gives the copy a new number, replacing the one from its previous spawn. Every path that hands
// out a copy here must call this, or a timer from the earlier use would still match.
void WeaponsPoolManager::MarkSpawned(GameObject& object) {
    // Copies destroyed elsewhere (a hole on a broken crate) leave their entry;
    // they are dropped now and then, as the map doubles.
    if (spawns_.size() >= pruneAt_) {
        std::erase_if(spawns_, [](const auto& entry) { return !entry.first; });
        pruneAt_ = std::max<std::size_t>(kFirstPrune, 2 * spawns_.size());
    }
    // Counting starts at 1, which leaves 0 free to mean "never numbered here" in RecycleAfter and
    // Expire.
    spawns_[Handle<GameObject>(&object)] = ++spawnCount_;
}

// Does not cancel timers set earlier for the same spawn: the soonest one due ends it, and the rest
// then find the copy in the pool or under a new number.
void WeaponsPoolManager::RecycleAfter(float seconds, GameObject& object) {
    Handle<GameObject> handle(&object);
    auto found = spawns_.find(handle);
    const std::uint64_t spawn = found != spawns_.end() ? found->second : 0;
    timers_.push(Timer{Time::timeAsDouble() + seconds, Time::frameCount(), spawn, handle});
}

void WeaponsPoolManager::Update() {
    // A timer is due no earlier than the frame after it was set, as a wait is.
    const double now = Time::timeAsDouble() + WorldClock::kDueTolerance;
    const std::int64_t frame = Time::frameCount();
    std::vector<Timer> later;
    // The heap keeps the soonest timer on top, so the loop can stop at the first one not yet due.
    while (!timers_.empty() && timers_.top().due <= now) {
        Timer timer = timers_.top();
        timers_.pop();
        // A timer set in this very frame, for example with 0 seconds, is put aside rather than
        // pushed straight back, because it would return to the top and the loop would never end.
        if (timer.frame >= frame) {
            later.push_back(std::move(timer));
            continue;
        }
        Expire(timer);
    }
    for (Timer& timer : later)
        timers_.push(std::move(timer));
}

// Suppose a copy was numbered 7 when its timer was set, then was recycled early and handed out
// again as 8. The timer still holds 7, so it is ignored and the second use runs on.
void WeaponsPoolManager::Expire(const Timer& timer) {
    GameObject* copy = timer.object.Get();
    if (copy == nullptr)
        return;
    auto found = spawns_.find(timer.object);
    const std::uint64_t current = found != spawns_.end() ? found->second : 0;
    // Handed out again since: that spawn has its own timer, or none.
    if (current != timer.spawn)
        return;
    // The same number can also belong to a copy that went back early and has not been reused;
    // recycling it twice is avoided here. Copies with number 0 skip this check and go straight to
    // Recycle.
    if (timer.spawn != 0 && !ObjectPool::IsSpawned(copy))
        return;
    ObjectPool::Recycle(copy);
}

}  // namespace sk

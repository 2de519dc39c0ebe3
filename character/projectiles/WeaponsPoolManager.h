#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "character/projectiles/BaseBulletScript.h"
#include "core/catalogue/BulletType.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

class NetworkView;

// The scene's single store of projectile and effect templates: it fills the
// object pool when it starts and hands out bullets, grenades, impact effects,
// bullet holes and death effects.
class WeaponsPoolManager : public MonoBehaviour {
public:
    using Template = Handle<GameObject>;

    // Bullet holes kept per kind; the oldest goes back to the pool first.
    static constexpr std::size_t kMaxBulletHoles = 64;

    static WorldStatic<Handle<WeaponsPoolManager>> instance;
    static WeaponsPoolManager* Instance() { return instance.Get().Get(); }

    // ---- templates, set on the scene object ----
    Template gunBullet;
    Template laser;
    Template btrBullet;
    Template snowball;
    Template missile1;
    Template grenade;
    Template smokeGrenade;
    Template molotovGrenade;
    Template present;
    Template arrow;
    Template blasterBullet;
    Template grenadeGunBullet;
    Template weldBullet;
    Template bulletHole;
    Template bulletHoleOnPlayer;
    Template bloodParticles;
    Template bulletParticles;
    Template missile1Explosion;
    Template grenadeExplosion;
    Template smokeGrenadeExplosion;
    Template molotovGrenadeExplosion;
    std::vector<Template> presentExplosions;
    Template carFire;
    Template carExplosion;
    Template floorTrigger;
    std::vector<Template> playerKillEffects;
    Template destructionDebris;

    // ---- the last things handed out ----
    Handle<BaseBulletScript> lastProjectile;
    Handle<GameObject> lastImpact;
    Handle<GameObject> lastBulletHole;
    Handle<GameObject> lastDeathEffect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The pre-fill, in its fixed order (also run by Start).
    void FillPools();

    BaseBulletScript* Shoot(BulletType type, const Vector3& position, const Quaternion& rotation,
                            NetworkView* shooter, bool isOriginal);
    BaseBulletScript* SpawnProjectile(BulletType type, const Vector3& position,
                                      const Quaternion& rotation, NetworkView* shooter,
                                      bool isOriginal);
    // The template of a projectile type, or nullptr for types without one.
    GameObject* ProjectileTemplate(BulletType type) const;

    void ShowSurfaceImpact(const Vector3& point, const Vector3& normal, BulletType type);
    void ShowBodyImpact(const Vector3& point, const Vector3& normal);
    void PlaceBulletHole(const RaycastHit& hit, bool onPlayer);
    // A random player kill effect, given back after 1.9 s; the caller places it.
    GameObject* TakeDeathEffect();
    // The thrown-grenade code 2, 4, 5 or 6; nullptr for any other.
    GameObject* SpawnGrenade(const Vector3& position, const Quaternion& rotation, int code);
    // Gives the object back after `seconds`, unless it was given back (and
    // perhaps handed out again) in the meantime, or is gone.
    void RecycleAfter(float seconds, GameObject& object);

    // Takes a pooled copy of a template (nullptr for a missing template) and
    // starts a new spawn of it for RecycleAfter.
    GameObject* SpawnEffect(const Template& effect, const Vector3& position,
                            const Quaternion& rotation);

    void Update() override;

private:
    // A copy to give back at `due`, if it is still the spawn it was then.
    struct Timer {
        double due = 0.0;
        std::int64_t frame = 0;  // set in this frame
        std::uint64_t spawn = 0;
        Handle<GameObject> object;
        bool operator>(const Timer& other) const { return due > other.due; }
    };

    void Expire(const Timer& timer);
    void MarkSpawned(GameObject& object);
    void KeepHole(std::deque<Handle<GameObject>>& holes, GameObject& hole);

    static constexpr std::size_t kFirstPrune = 1024;
    std::unordered_map<Handle<GameObject>, std::uint64_t> spawns_;
    std::size_t pruneAt_ = kFirstPrune;
    std::uint64_t spawnCount_ = 0;
    // The delayed give-backs, soonest first: one heap instead of a routine each.
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> timers_;
    std::deque<Handle<GameObject>> holes_;
    std::deque<Handle<GameObject>> playerHoles_;
};

}  // namespace sk

/*
 * Turns a small table of blast values into template builders for grenades, molotov, bottle, mine,
 * barrel, rocket and launcher grenade. RegisterAll pairs each name with a build function and the
 * table row of that name, and the library runs the builder on an empty root object. Thrown, placed
 * and standing explosives share AddExplosive, while the two launched projectiles set up their own
 * components. FillPool registers first and then resolves the names in the pool's world, so it can
 * be called without any earlier setup.
 */
#include "content/weapons/ExplosiveTemplates.h"

#include <mutex>

#include "character/damage/CombatLayers.h"
#include "character/explosives/ArmGrenade.h"
#include "character/explosives/BigBarrelBomb.h"
#include "character/explosives/BotteBullet.h"
#include "character/explosives/GrenadeBullet.h"
#include "character/explosives/GroundMine.h"
#include "character/explosives/Missile.h"
#include "character/explosives/MolotovBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "content/effects/EffectTemplates.h"
#include "content/models/StandInModels.h"
#include "content/weapons/WeaponTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

using Blast = ExplosiveTemplates::Blast;

// Adds the component and the values common to explosives that carry their own damage. T must offer
// type, damage, damageRadius, isCollider and audioSource. The caller still has to add the
// collider, the rigid body and the look.
template <class T>
T& AddExplosive(GameObject& root, const Blast& blast) {
    T& explosive = root.AddComponent<T>();
    explosive.type = blast.type;
    explosive.damage = blast.damage;
    explosive.damageRadius = blast.radius;
    // A physics body, not launched when spawned.
    explosive.isCollider = true;
    auto& beep = root.AddComponent<AudioSource>();
    beep.SetClip(AudioClip("grenade_beep", 0.1f));
    // Without this the beep would sound as soon as a copy appears; the explosive gets the source
    // below so that it can start it itself.
    beep.SetPlayOnAwake(false);
    // Fully spatial, so the beep fades with distance from the explosive.
    beep.SetSpatialBlend(1.0f);
    explosive.audioSource = &beep;
    return explosive;
}

// A thrown body: a small ball that bounces.
void AddThrownBody(GameObject& root, float radius, float mass, const char* look) {
    // The collider is solid, not a trigger, so the body collides with the world instead of passing
    // through it.
    root.AddComponent<SphereCollider>().SetRadius(radius);
    root.AddComponent<Rigidbody>().SetMass(mass);
    StandInModels::Attach(root, "throwable", look);
}

// Serves the frag grenade, the smoke grenade and the present. They differ only in their table row:
// type, damage, radius, and the template name, which also picks the look.
void BuildGrenade(GameObject& root, const Blast& blast) {
    AddExplosive<ArmGrenade>(root, blast);
    AddThrownBody(root, 0.1f, 0.4f, blast.templateName);
}

void BuildMolotov(GameObject& root, const Blast& blast) {
    auto& molotov = AddExplosive<MolotovBullet>(root, blast);
    // Looked up in the world the template is being built in. RegisterAll registers the effects
    // before the explosives, so the fire's name is known by then.
    molotov.fireZoneTemplate = root.world().templates().Find(EffectTemplates::kMolotovFire);
    AddThrownBody(root, 0.1f, 0.5f, blast.templateName);
}

void BuildBottle(GameObject& root, const Blast& blast) {
    AddExplosive<BotteBullet>(root, blast);
    AddThrownBody(root, 0.08f, 0.5f, blast.templateName);
}

// The only explosive here with a NetworkView. It has no solid collider, just a trigger of radius
// 0.5 around a plate half a unit wide, so things can enter it from the side as well as from above.
void BuildMine(GameObject& root, const Blast& blast) {
    root.AddComponent<NetworkView>();
    AddExplosive<GroundMine>(root, blast);
    // A trigger on a body that does not move, so it hears what steps on it.
    auto& sensor = root.AddComponent<SphereCollider>();
    sensor.SetIsTrigger(true);
    sensor.SetRadius(0.5f);
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    // The plate is 0.08 high and raised by half of that, so its underside sits at the object's
    // origin and a mine placed on the ground does not sink in.
    StandInModels::AddBox(root, Vector3(0.5f, 0.08f, 0.5f),
                          StandInModels::ColorMaterial(Color(0.25f, 0.3f, 0.2f, 1.0f)),
                          Vector3(0, 0.04f, 0));
}

// Unlike the thrown bodies it stands as a heavy capsule: of the height of 1.2, the two rounded
// ends take 0.9 and leave a straight part of 0.3.
void BuildBarrel(GameObject& root, const Blast& blast) {
    AddExplosive<BigBarrelBomb>(root, blast);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.45f);
    capsule.SetHeight(1.2f);
    root.AddComponent<Rigidbody>().SetMass(40.0f);
    StandInModels::Attach(root, "barrel", "barrel_bomb");
}

// Skips AddExplosive, so it gets no beep and no damage from the table, whose rocket row holds 0.
// At speed 40 for 4 seconds it covers at most 160 units.
void BuildMissile(GameObject& root, const Blast& blast) {
    auto& missile = root.AddComponent<Missile>();
    missile.type = blast.type;
    missile.damageRadius = blast.radius;
    missile.speed = 40.0f;
    missile.lifeTime = 4.0f;
    // Flies by itself; its trigger meets walls through its kinematic body.
    root.SetTag(WeaponTemplates::kBulletTag);
    auto& nose = root.AddComponent<SphereCollider>();
    nose.SetIsTrigger(true);
    nose.SetRadius(0.15f);
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    StandInModels::AddBox(root, Vector3(0.12f, 0.12f, 0.6f),
                          StandInModels::ColorMaterial(Color(0.4f, 0.45f, 0.3f, 1.0f)));
}

// Like the rocket it takes only type and radius from the table. Unlike the rocket it has a solid
// collider and a body that physics moves, so it can bounce.
void BuildLauncherGrenade(GameObject& root, const Blast& blast) {
    auto& grenade = root.AddComponent<GrenadeBullet>();
    grenade.type = blast.type;
    grenade.damageRadius = blast.radius;
    grenade.speed = 25.0f;
    grenade.lifeTime = 5.0f;
    // Shot, not thrown: a bullet to what it flies into.
    root.SetTag(WeaponTemplates::kBulletTag);
    AddThrownBody(root, 0.08f, 0.3f, blast.templateName);
}

}  // namespace

// The table is built on first use and does not change afterwards, so references and pointers into
// it stay valid until the program ends.
const std::vector<Blast>& ExplosiveTemplates::Blasts() {
    // The rockets' and launcher grenades' damage is their weapon's.
    static const std::vector<Blast> blasts{
        {kFragGrenade, BulletType::Grenade, 60.0f, 5.0f},
        // Smoke hurts nobody: a damage below 0 deals none.
        {kSmokeGrenade, BulletType::SmokeGrenade, -1.0f, 5.0f},
        // Per second, for the fire's whole life.
        {kMolotov, BulletType::MolotovGrenade, 10.0f, 3.0f},
        {kPresent, BulletType::Present, 40.0f, 4.0f},
        {kMissile, BulletType::Missile_1, 0.0f, 5.0f},
        {kLauncherGrenade, BulletType::GrenadeGunBullet, 0.0f, 4.0f},
        {kGroundMine, BulletType::Grenade, 80.0f, 4.0f},
        {kBarrelBomb, BulletType::Grenade, 100.0f, 8.0f},
        {kBottle, BulletType::GunBullet, 15.0f, 0.0f},
    };
    return blasts;
}

// Compares text, not addresses, and returns null for a name without a row. The pointer leads into
// the shared table, so the caller must not free it.
const Blast* ExplosiveTemplates::Find(const std::string& templateName) {
    for (const Blast& blast : Blasts()) {
        if (templateName == blast.templateName)
            return &blast;
    }
    return nullptr;
}

void ExplosiveTemplates::RegisterAll() {
    // Later calls do nothing, and a call from another thread during the first waits for it to
    // finish.
    static std::once_flag once;
    std::call_once(once, [] {
        EffectTemplates::RegisterAll();
        auto add = [](const char* name, void (*build)(GameObject&, const Blast&)) {
            // The name must have a row in Blasts(), because the result is dereferenced at once. A
            // new explosive therefore needs both a row in the table and a line below. The row is
            // copied, and the builder keeps that copy for when it runs.
            const Blast blast = *Find(name);
            TemplateLibrary::RegisterBuilder(
                name, [blast, build](GameObject& root) { build(root, blast); });
        };
        add(kFragGrenade, &BuildGrenade);
        add(kSmokeGrenade, &BuildGrenade);
        add(kPresent, &BuildGrenade);
        add(kMolotov, &BuildMolotov);
        add(kMissile, &BuildMissile);
        add(kLauncherGrenade, &BuildLauncherGrenade);
        add(kGroundMine, &BuildMine);
        add(kBarrelBomb, &BuildBarrel);
        add(kBottle, &BuildBottle);
    });
}

// Fills only the explosive part of the pool; the bullets and the general effects are set by
// WeaponTemplates::AddPoolManager, which ends by calling this. The mine, the barrel and the bottle
// get no slot here.
void ExplosiveTemplates::FillPool(WeaponsPoolManager& pool) {
    RegisterAll();
    TemplateLibrary& templates = pool.world().templates();
    // Each name is resolved in the pool's own world, so the handles point to templates of the
    // world the pool belongs to.
    auto find = [&](const char* name) { return Handle<GameObject>(templates.Find(name)); };
    pool.grenade = find(kFragGrenade);
    pool.smokeGrenade = find(kSmokeGrenade);
    pool.molotovGrenade = find(kMolotov);
    pool.present = find(kPresent);
    pool.missile1 = find(kMissile);
    pool.grenadeGunBullet = find(kLauncherGrenade);
    pool.grenadeExplosion = find(EffectTemplates::kGrenadeExplosion);
    pool.missile1Explosion = find(EffectTemplates::kMissileExplosion);
    pool.molotovGrenadeExplosion = find(EffectTemplates::kMolotovExplosion);
    pool.smokeGrenadeExplosion = find(EffectTemplates::kSmokeCloud);
    pool.presentExplosions = {find(EffectTemplates::kPresentExplosion)};
}

}  // namespace sk

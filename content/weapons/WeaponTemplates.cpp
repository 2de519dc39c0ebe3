/*
 * Builds the templates for weapons, bullets and common combat effects from two tables, and
 * connects them to the pool manager. RegisterAll hands the library one builder per table row and
 * per effect; a weapon's builder adds its script by kind, copies the row's values, attaches a
 * model and lays out the pivots its shots leave from. AddTo and AddPoolManager both call
 * RegisterAll first and then find the templates by name in their object's world. Explosives and
 * melee parts are delegated to their own classes.
 */
#include "content/weapons/WeaponTemplates.h"

#include <mutex>

#include "character/breakables/DestructionDebris.h"
#include "character/damage/CombatLayers.h"
#include "character/melee/BaseMeleeWeapon.h"
#include "character/projectiles/Arrow.h"
#include "character/projectiles/GunBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "character/weapons/BaseWeaponScript.h"
#include "character/weapons/MiniRPG.h"
#include "character/weapons/SniperRifle.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/effects/EffectTemplates.h"
#include "content/models/StandInModels.h"
#include "content/weapons/ExplosiveTemplates.h"
#include "content/weapons/MeleeTemplates.h"
#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/TrailRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sk {

namespace {

using Kind = WeaponTemplates::Kind;

constexpr const char* kBulletParticles = "BulletParticles";
constexpr const char* kBloodParticles = "BloodParticles";
constexpr const char* kBulletHole = "BulletHole";
constexpr const char* kBulletHoleOnPlayer = "BulletHoleOnPlayer";
constexpr const char* kPlayerKillEffect = "PlayerKillEffect";
constexpr const char* kDestructionDebris = "DestructionDebris";
constexpr const char* kCarExplosion = "CarExplosion";
constexpr const char* kCarFire = "CarFire";
constexpr const char* kArrow = "ArrowProjectile";
// The engine's built-in "Ignore Raycast" layer.
constexpr int kIgnoreRaycastLayer = 2;
// The first-person camera's place on a weapon, from its grip.
constexpr Vector3 kFpsEye{0.0f, 0.15f, -0.2f};

// The child keeps its local pose under the parent, so it starts at the parent's origin and the
// caller moves it from there.
GameObject& Child(GameObject& parent, std::string name) {
    GameObject& child = parent.world().CreateGameObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Returns the base type whatever script was added, so BuildWeapon can fill the common fields in
// one way. Only melee uses the id.
BaseWeaponScript& AddWeapon(GameObject& root, Kind kind, std::string_view id) {
    switch (kind) {
        case Kind::Sniper:
            return root.AddComponent<SniperRifle>();
        case Kind::Rocket:
            return root.AddComponent<MiniRPG>();
        case Kind::Melee:
            return MeleeTemplates::Add(root, id);
        // A plain gun leaves the switch and gets the base script below. With every kind listed and
        // no default, a compiler can warn when a new kind is added and not handled.
        case Kind::Gun:
            break;
    }
    return root.AddComponent<BaseWeaponScript>();
}

void BuildProjectile(GameObject& root, const WeaponTemplates::Projectile& p) {
    // Both branches yield a GunBullet reference, so the arrow takes the same speed, life time and
    // target layers as the bullets.
    GunBullet& bullet =
        p.type == BulletType::Arrow ? root.AddComponent<Arrow>() : root.AddComponent<GunBullet>();
    bullet.type = p.type;
    bullet.speed = p.speed;
    bullet.lifeTime = p.lifeTime;
    bullet.makesHole = p.makesHole;
    // Bullets test the same layers that melee strikes use.
    bullet.targetLayers = CombatLayers::kBulletTargets;
    bullet.tr = &root.AddComponent<TrailRenderer>();
    StandInModels::AddBox(root, Vector3(0.03f, 0.03f, 0.25f),
                          StandInModels::ColorMaterial(Color(1.0f, 0.85f, 0.3f, 1.0f)));
    if (p.type == BulletType::Arrow) {
        // An arrow ends on contact, so it needs a body for its trigger.
        root.SetTag(WeaponTemplates::kBulletTag);
        root.AddComponent<SphereCollider>().SetIsTrigger(true);
        root.AddComponent<Rigidbody>().SetIsKinematic(true);
    }
}

// A short puff: one burst of `count` particles that live `lifetime` seconds.
void BuildPuff(GameObject& root, int count, float lifetime, float size) {
    // Plays once and does not loop. The system lasts as long as one particle lives, so it is over
    // when the burst has faded.
    ParticleSystem& puff = root.AddComponent<ParticleSystem>();
    ParticleSystemMainModule& main = puff.main();
    main.loop = false;
    main.duration = lifetime;
    main.startLifetime = lifetime;
    main.startSpeed = 2.0f;
    main.startSize = size;
    // The cap equals the burst size, so no particle of the burst is dropped.
    main.maxParticles = count;
    // With a steady rate of zero, the burst at time 0 is the only source of particles.
    puff.emission().rateOverTime = 0.0f;
    puff.emission().bursts = {ParticleSystemBurst{0.0f, count, 1, 0.01f}};
}

// The flames on a badly damaged vehicle: what touches them burns. On
// "Ignore Raycast" so shots and sight pass through.
void BuildCarFire(GameObject& root) {
    // The flames reuse the puff; the tag and the trigger added below are what set them apart from
    // a mere effect.
    BuildPuff(root, 20, 1.5f, 0.4f);
    root.SetTag(EffectTemplates::kFireTag);
    root.SetLayer(kIgnoreRaycastLayer);
    auto& zone = root.AddComponent<SphereCollider>();
    zone.SetIsTrigger(true);
    // The burning area is a sphere one unit around the object's origin, whatever the size of the
    // vehicle.
    zone.SetRadius(1.0f);
}

// A thin dark plate lying flat in the object's x and z, so whoever places a hole has to turn the
// object's y axis along the surface normal.
void BuildHole(GameObject& root) {
    StandInModels::AddBox(root, Vector3(0.06f, 0.005f, 0.06f),
                          StandInModels::ColorMaterial(Color(0.05f, 0.05f, 0.05f, 1.0f)));
}

// Four cubes of 0.4 in a square. Centres at 0.25 either side leave a gap of 0.1 between
// neighbours, so the pieces do not start inside each other, and the height of 0.2 puts their
// undersides at the origin.
void BuildDebris(GameObject& root) {
    root.AddComponent<DestructionDebris>();
    const Vector3 offsets[] = {
        {-0.25f, 0.2f, -0.25f}, {0.25f, 0.2f, -0.25f}, {-0.25f, 0.2f, 0.25f}, {0.25f, 0.2f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& piece = Child(root, "Piece" + std::to_string(i));
        piece.transform().SetLocalPosition(offsets[i]);
        StandInModels::AddBox(piece, Vector3(0.4f, 0.4f, 0.4f),
                              StandInModels::SurfaceMaterial("cover"));
        // Each piece has its own body, so they fall and scatter separately.
        piece.AddComponent<Rigidbody>().SetMass(2.0f);
    }
}

}  // namespace

// One row per weapon, and the source for registration, lookup and AddTo alike. Melee rows have 0
// pellets, which keeps BuildWeapon from giving them a muzzle. The optional last value is the
// looping sound, which only the chainsaw sets.
const std::vector<WeaponTemplates::Record>& WeaponTemplates::Records() {
    using C = WeaponMenuCategory;
    using S = ShootType;
    // id, kind, tab, shoot type, magazine, pellets, pellet spread, speed factor, animation
    static const std::vector<Record> records{
        {"pistol", Kind::Gun, C::Cat1, S::SingleOne, 12, 1, 0.0f, 1.0f, 1.0f},
        {"knife", Kind::Melee, C::Cat2, S::SingleOne, 1, 0, 0.0f, 1.1f, 0.0f},
        {"ak47", Kind::Gun, C::Cat1, S::SingleOne, 30, 1, 0.0f, 0.9f, 2.0f},
        {"m4", Kind::Gun, C::Cat1, S::SingleOne, 30, 1, 0.0f, 0.9f, 2.0f},
        {"shotgun", Kind::Gun, C::Cat1, S::AllAtOne, 8, 6, 3.0f, 0.85f, 3.0f},
        {"sniper", Kind::Sniper, C::Cat1, S::SingleOne, 5, 1, 0.0f, 0.8f, 4.0f},
        {"rpg", Kind::Rocket, C::Cat2, S::SingleOne, 1, 1, 0.0f, 0.75f, 5.0f},
        {"grenade_launcher", Kind::Gun, C::Cat2, S::SingleOne, 6, 1, 0.0f, 0.8f, 5.0f},
        {"blaster", Kind::Gun, C::Cat2, S::ByQueue, 40, 2, 0.0f, 1.0f, 2.0f},
        {"snowball", Kind::Gun, C::Cat2, S::SingleOne, 10, 1, 0.0f, 1.0f, 1.0f},
        {"Hands", Kind::Melee, C::Cat2, S::SingleOne, 1, 0, 0.0f, 1.15f, 0.0f},
        {"boxing_gloves", Kind::Melee, C::Cat2, S::SingleOne, 1, 0, 0.0f, 1.1f, 0.0f},
        {"sword", Kind::Melee, C::Cat2, S::SingleOne, 1, 0, 0.0f, 1.05f, 0.0f},
        {"chainsaw", Kind::Melee, C::Cat2, S::SingleOne, 1, 0, 0.0f, 0.95f, 0.0f, true},
        {"bow", Kind::Melee, C::Cat2, S::SingleOne, 1, 0, 0.0f, 1.0f, 0.0f},
    };
    return records;
}

// The match is exact, including case: "Hands" is found and "hands" is not. Returns null for an
// unknown id; otherwise the pointer stays valid, since the table is never changed.
const WeaponTemplates::Record* WeaponTemplates::Find(std::string_view id) {
    for (const Record& record : Records()) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

// By the rule noted below, the gun bullet reaches 300 × 2 / 2 = 300 units and the blaster 120 × 3
// / 2 = 180. Changing either the speed or the life time therefore also changes a weapon's range.
const std::vector<WeaponTemplates::Projectile>& WeaponTemplates::Projectiles() {
    // Speed × life time / 2 is the reach of a hitscan bullet.
    static const std::vector<Projectile> projectiles{
        {"GunBulletProjectile", BulletType::GunBullet, 300.0f, 2.0f, true},
        {"BlasterProjectile", BulletType::BlasterBullet, 120.0f, 3.0f, false},
        {"SnowBallProjectile", BulletType::SnowBall, 40.0f, 4.0f, false},
        {"LazerProjectile", BulletType::Lazer, 600.0f, 1.0f, false},
        {"WeldProjectile", BulletType::Weld, 60.0f, 1.0f, false},
        {"BTRProjectile", BulletType::BTRBullet, 250.0f, 2.0f, true},
        {kArrow, BulletType::Arrow, 60.0f, 4.0f, false},
    };
    return projectiles;
}

// Uses the catalogue's own naming rule, so the names registered here match the default names the
// catalogue gives its weapons.
std::string WeaponTemplates::TemplateName(std::string_view id) {
    return CatalogueContent::DefaultTemplateName("Weapon", id);
}

// Assembles a weapon on an empty root. The script has to come before the model and the pivots,
// because their results are stored in it.
void WeaponTemplates::BuildWeapon(GameObject& root, const Record& record) {
    // The catalogue fills the rest of the item when it builds; the id is
    // what the weapon is found by, also on copies made before that.
    root.AddComponent<ShopItem>().id = record.id;
    root.AddComponent<AudioSource>().SetClip(AudioClip("shoot_" + record.id));
    BaseWeaponScript& weapon = AddWeapon(root, record.kind, record.id);
    weapon.weaponMenuCategory = record.category;
    weapon.shootType = record.shootType;
    weapon.MAX_AMMO = record.maxAmmo;
    // A new weapon starts with a full magazine.
    weapon.ammo = record.maxAmmo;
    weapon.moveSpeedMultiplier = record.moveSpeedMultiplier;
    weapon.animIndex = record.animIndex;
    weapon.isLoopSound = record.loopSound;
    weapon.reloadSound = AudioClip("reload_" + record.id);
    weapon.dryFireClip = AudioClip("dry_fire");
    // There may be no model for the id, so each later use of the pointer checks for null first.
    GameObject* model = StandInModels::AttachForItem(root, record.id);
    Transform* muzzle = model != nullptr ? model->transform().Find("Muzzle") : nullptr;
    // A model's own muzzle is preferred. The substitute is made only for weapons that fire
    // pellets; melee weapons already have their blade pivot from MeleeTemplates::Add.
    if (muzzle == nullptr && record.pellets > 0) {
        muzzle = &Child(root, "Muzzle").transform();
        muzzle->SetLocalPosition(Vector3(0, 0.05f, 0.4f));
    }
    for (int i = 0; i < record.pellets; ++i) {
        // A single pellet leaves straight from the muzzle and needs no extra pivot. The loop body
        // runs once at most for such weapons.
        if (record.pellets == 1) {
            weapon.bulletPivots.emplace_back(muzzle);
            break;
        }
        GameObject& pivot = Child(muzzle->gameObject(), "Pivot" + std::to_string(i));
        const float spread = record.pelletSpreadDegrees;
        // Integer division centres the fan around the middle pellet. The shotgun's 6 pellets at 3
        // degrees get yaws of -9, -6, -3, 0, 3 and 6, so an even count leans one step to the
        // negative side. Pitch alternates between +3 and -3, which gives two rows instead of one
        // line.
        const float yaw = spread * static_cast<float>(i - record.pellets / 2);
        pivot.transform().SetLocalEulerAngles(Vector3(i % 2 == 0 ? spread : -spread, yaw, 0));
        // Weapons that fire their barrels in turn also get the pivots set apart sideways. The
        // blaster has 2 pellets and no spread, so its shots run parallel, 0.1 units from each
        // other.
        if (record.shootType == ShootType::ByQueue)
            pivot.transform().SetLocalPosition(Vector3(i % 2 == 0 ? -0.05f : 0.05f, 0, 0));
        weapon.bulletPivots.emplace_back(&pivot.transform());
    }
    // The first-person eye looks over the weapon, above and behind its grip.
    weapon.fpsCameraPivot = &Child(root, "FpsCameraPivot").transform();
    weapon.fpsCameraPivot->SetLocalPosition(kFpsEye);
    if (model != nullptr) {
        // Inactive parts of the model are included, so a part hidden at first is in the skin list
        // too.
        for (MeshRenderer* renderer : model->GetComponentsInChildren<MeshRenderer>(true))
            weapon.skinRenderers.emplace_back(renderer);
    }
}

// Safe to call repeatedly: the work is done by the first call in the process, and the callers
// below each begin with it.
void WeaponTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Uses its own once flag, so it does not matter if the explosives were registered earlier
        // through FillPool.
        ExplosiveTemplates::RegisterAll();
        // Each builder captures its row by value and so carries all it needs when the library runs
        // it later.
        for (const Record& record : Records())
            TemplateLibrary::RegisterBuilder(
                TemplateName(record.id), [record](GameObject& root) { BuildWeapon(root, record); });
        for (const Projectile& projectile : Projectiles())
            TemplateLibrary::RegisterBuilder(
                projectile.templateName,
                [projectile](GameObject& root) { BuildProjectile(root, projectile); });
        TemplateLibrary::RegisterBuilder(kBulletParticles,
                                         [](GameObject& root) { BuildPuff(root, 6, 0.5f, 0.05f); });
        TemplateLibrary::RegisterBuilder(kBloodParticles,
                                         [](GameObject& root) { BuildPuff(root, 8, 0.6f, 0.08f); });
        TemplateLibrary::RegisterBuilder(kPlayerKillEffect,
                                         [](GameObject& root) { BuildPuff(root, 24, 1.5f, 0.2f); });
        TemplateLibrary::RegisterBuilder(kCarExplosion,
                                         [](GameObject& root) { BuildPuff(root, 40, 2.0f, 0.6f); });
        TemplateLibrary::RegisterBuilder(kCarFire, &BuildCarFire);
        TemplateLibrary::RegisterBuilder(kBulletHole, &BuildHole);
        // Both kinds of hole look the same but have separate names, because the pool keeps a slot
        // for each.
        TemplateLibrary::RegisterBuilder(kBulletHoleOnPlayer, &BuildHole);
        TemplateLibrary::RegisterBuilder(kDestructionDebris, &BuildDebris);
    });
}

// Puts one copy of each weapon under the container, in table order. A weapon whose template cannot
// be found is left out without an error, so the number of children may be smaller than the table.
// Passing false keeps the template's local pose relative to the container.
void WeaponTemplates::AddTo(GameObject& container) {
    RegisterAll();
    TemplateLibrary& templates = container.world().templates();
    for (const Record& record : Records()) {
        if (GameObject* original = templates.Find(TemplateName(record.id)))
            Object::Instantiate(*original, &container.transform(), false);
    }
}

// Creates the pool's object in the current world and fills its slots from that same world. The
// world holds the object, so the caller gets a reference and must not delete it.
WeaponsPoolManager& WeaponTemplates::AddPoolManager() {
    RegisterAll();
    GameObject& object = GameObject::Create("WeaponsPoolManager");
    TemplateLibrary& templates = object.world().templates();
    auto find = [&](std::string_view name) { return Handle<GameObject>(templates.Find(name)); };
    auto& pool = object.AddComponent<WeaponsPoolManager>();
    // The slot is chosen by bullet type, not by name, so two rows with the same type would leave
    // only the later one in the pool.
    for (const Projectile& projectile : Projectiles()) {
        Handle<GameObject> found = find(projectile.templateName);
        switch (projectile.type) {
            case BulletType::GunBullet:
                pool.gunBullet = found;
                break;
            case BulletType::BlasterBullet:
                pool.blasterBullet = found;
                break;
            case BulletType::SnowBall:
                pool.snowball = found;
                break;
            case BulletType::Lazer:
                pool.laser = found;
                break;
            case BulletType::Weld:
                pool.weldBullet = found;
                break;
            case BulletType::BTRBullet:
                pool.btrBullet = found;
                break;
            case BulletType::Arrow:
                pool.arrow = found;
                break;
            // A new projectile type needs a case of its own; without one its template is
            // registered but never reaches the pool.
            default:
                break;
        }
    }
    pool.bulletParticles = find(kBulletParticles);
    pool.bloodParticles = find(kBloodParticles);
    pool.bulletHole = find(kBulletHole);
    pool.bulletHoleOnPlayer = find(kBulletHoleOnPlayer);
    // The pool takes a list here, and it is given a single effect.
    pool.playerKillEffects = {find(kPlayerKillEffect)};
    pool.destructionDebris = find(kDestructionDebris);
    pool.carExplosion = find(kCarExplosion);
    pool.carFire = find(kCarFire);
    // Fills the remaining slots for grenades, rockets and their blasts, looking them up in this
    // pool's world.
    ExplosiveTemplates::FillPool(pool);
    return pool;
}

}  // namespace sk

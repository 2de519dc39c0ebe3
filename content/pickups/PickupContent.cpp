/*
 * Builds named templates for the things lying about a map and for the loot crate, and sets up the
 * object that hands them out. Each template is a builder function under a name; RegisterAll files
 * them once, and AddObjects calls it first because it then looks the same templates up by name.
 * The generator receives the bonuses and loot guns as found templates but the crate as a name
 * only. Its object stays inactive until its fields and the crate points are filled in, so
 * switching it on must remain the last step.
 */
#include "content/pickups/PickupContent.h"

#include <cmath>
#include <mutex>
#include <string_view>

#include "character/damage/DamageReciver2.h"
#include "content/models/StandInModels.h"
#include "hud/damagefx/LifeHeart.h"
#include "match/pickups/AmmoGenerator.h"
#include "match/pickups/AmmoGeneratorRoomEvents.h"
#include "match/pickups/BonusPickup.h"
#include "match/pickups/LootBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

constexpr float kBonusSize = 0.7f;
constexpr float kCrateSize = 1.0f;
constexpr int kCrateCount = 4;

struct Bonus {
    const char* templateName;
    const char* tag;
    Color color;
};

const Bonus kBonuses[] = {
    {PickupContent::kAmmoBonus, "Ammo", Color(0.95f, 0.80f, 0.20f, 1)},
    {PickupContent::kLifeBonus, "Life", Color(0.90f, 0.15f, 0.20f, 1)},
    {PickupContent::kSmokeBonus, "SmokeGrenade", Color(0.65f, 0.67f, 0.70f, 1)},
    {PickupContent::kMolotovBonus, "MolotovGrenade", Color(0.95f, 0.45f, 0.10f, 1)},
};

// A trigger box the character walks into, standing on the ground, with a
// box to see it by.
void BuildPickup(GameObject& root, const char* tag, Color color, float size) {
    root.SetTag(tag);
    root.SetLayer(PickupContent::kPickupLayer);
    BoxCollider& trigger = root.AddComponent<BoxCollider>();
    // The centre is raised by half the size so that the root's origin is at ground level: a 0.7
    // pickup has its centre at 0.35 and its trigger reaches from 0 to 0.7. The visible box is 0.6
    // of that, 0.42 wide, so it hovers inside the trigger from 0.14 to 0.56.
    trigger.SetSize(Vector3::one * size);
    trigger.SetCenter(Vector3(0, size * 0.5f, 0));
    trigger.SetIsTrigger(true);
    StandInModels::AddBox(root, Vector3::one * size * 0.6f, StandInModels::ColorMaterial(color),
                          Vector3(0, size * 0.5f, 0));
}

void BuildLootBox(GameObject& root) {
    root.AddComponent<NetworkView>();
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetSize(Vector3::one * kCrateSize);
    box.SetCenter(Vector3(0, kCrateSize * 0.5f, 0));
    // Hits reach the crate through its receiver.
    root.AddComponent<DamageReciver2>();
    LootBox& crate = root.AddComponent<LootBox>();
    // The model and the effect are separate children of the root, so hiding the model leaves the
    // effect's object active.
    GameObject& model = GameObject::Create("Crate");
    model.transform().SetParent(&root.transform(), false);
    StandInModels::AddBox(model, Vector3::one * kCrateSize,
                          StandInModels::ColorMaterial(Color(0.55f, 0.38f, 0.18f, 1)),
                          Vector3(0, kCrateSize * 0.5f, 0));
    crate.crate = &model;
    GameObject& fx = GameObject::Create("ExplodeFX");
    fx.transform().SetParent(&root.transform(), false);
    fx.transform().SetLocalPosition(Vector3(0, kCrateSize * 0.5f, 0));
    ParticleSystem& burst = fx.AddComponent<ParticleSystem>();
    // Neither looping nor starting by itself, the effect stays still until something plays it.
    burst.main().loop = false;
    burst.main().playOnAwake = false;
    burst.main().duration = 0.6f;
    burst.main().startLifetime = 0.6f;
    burst.main().startSpeed = 4.0f;
    burst.main().startSize = 0.15f;
    burst.main().maxParticles = 16;
    // With a zero rate the burst is the only source of particles. Its 16 also fills maxParticles,
    // so raising one calls for raising the other.
    burst.emission().rateOverTime = 0.0f;
    burst.emission().bursts = {ParticleSystemBurst{0.0f, 16, 1, 0.01f}};
    crate.explodeFX = &burst;
}

// Half the side of the map's ground, as its collider has it.
float GroundHalf(World& world) {
    // The ground must already be in the scene, or the fallback of 25 is used. Only the collider's
    // x size is read, without the transform's scale, so the result fits a square ground sized
    // through its collider.
    constexpr float kSmallestMapHalf = 25.0f;
    const GameObject* ground = world.Find("Ground");
    const BoxCollider* box = ground != nullptr ? ground->GetComponent<BoxCollider>() : nullptr;
    return box != nullptr ? box->size().x * 0.5f : kSmallestMapHalf;
}

}  // namespace

// RegisterAll and AddObjects both walk this list, so a weapon added here gets a builder and a
// place in the generator's loot together.
const std::vector<std::string>& PickupContent::LootWeapons() {
    static const std::vector<std::string> kWeapons{"ak47", "m4", "shotgun", "sniper"};
    return kWeapons;
}

std::string PickupContent::LootTemplate(const std::string& weaponId) {
    return "Loot_" + weaponId;
}

void PickupContent::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Bonus& bonus : kBonuses) {
            // The builder holds its own copy of the row, since it may run long after this loop has
            // ended.
            TemplateLibrary::RegisterBuilder(bonus.templateName, [bonus](GameObject& root) {
                BuildPickup(root, bonus.tag, bonus.color, kBonusSize);
                root.AddComponent<BonusPickup>();
                // The health bonus grows in when it appears.
                if (std::string_view(bonus.templateName) == kLifeBonus)
                    root.AddComponent<LifeHeart>();
            });
        }
        for (const std::string& weapon : LootWeapons()) {
            TemplateLibrary::RegisterBuilder(LootTemplate(weapon), [weapon](GameObject& root) {
                BuildPickup(root, "LootGun", StandInModels::PrimaryColor(weapon), kBonusSize);
                // The object carries the bare weapon id although its template has the prefix: the
                // template "Loot_ak47" builds an object named "ak47".
                root.SetName(weapon);
            });
        }
        TemplateLibrary::RegisterBuilder(kLootBox, &BuildLootBox);
    });
}

void PickupContent::AddObjects(World& world) {
    RegisterAll();
    TemplateLibrary& templates = world.templates();
    GameObject& object = world.CreateGameObject(kGenerator);
    // Components wake when their object becomes active, so the generator must not be active before
    // its templates and points are set.
    object.SetActive(false);
    object.AddComponent<NetworkView>().SetViewId(AmmoGenerator::kViewId);
    AmmoGenerator& generator = object.AddComponent<AmmoGenerator>();
    object.AddComponent<AmmoGeneratorRoomEvents>();
    generator.ammoBonus = templates.Find(kAmmoBonus);
    generator.lifeHeartBonus = templates.Find(kLifeBonus);
    generator.smokeGrenadeBonus = templates.Find(kSmokeBonus);
    generator.molotovBonus = templates.Find(kMolotovBonus);
    for (const std::string& weapon : LootWeapons())
        generator.lootItems.emplace_back(templates.Find(LootTemplate(weapon)));
    generator.lootBoxTemplate = kLootBox;

    // The crates stand on a ring between the cover and the walls.
    GameObject& points = world.CreateGameObject(kLootBoxPoints);
    points.transform().SetParent(&object.transform(), false);
    // On the fallback ground of 25 the ring has a radius of 16.25.
    const float radius = GroundHalf(world) * 0.65f;
    for (int i = 0; i < kCrateCount; ++i) {
        // The points lie a quarter turn apart, starting 0.4 radians off the z axis: about 0.4,
        // 1.97, 3.54 and 5.11. With a radius of 16.25 the first stands near x 6.3, z 15.0.
        const float angle = 6.2831853f * static_cast<float>(i) / kCrateCount + 0.4f;
        GameObject& point = world.CreateGameObject("LootBoxPoint_" + std::to_string(i));
        point.transform().SetParent(&points.transform(), false);
        point.transform().SetLocalPosition(
            Vector3(radius * std::sin(angle), 0.5f, radius * std::cos(angle)));
    }
    generator.lootBoxPoints = &points.transform();
    object.SetActive(true);
}

}  // namespace sk

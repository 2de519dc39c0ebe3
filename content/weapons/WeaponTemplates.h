#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "character/weapons/WeaponTypes.h"
#include "core/catalogue/BulletType.h"

namespace sk {

class GameObject;
class WeaponsPoolManager;

// The weapon templates of every gun and melee id of the catalogue, the
// projectile and effect templates the map scenes pool, and the pool manager of
// a map scene. The values not in the catalogue's gun records (magazine, shoot
// type, pellets, speed factor) are the records below; each weapon wears the
// stand-in model of its catalogue id.
class WeaponTemplates {
public:
    // Which weapon class a template carries.
    enum class Kind { Gun, Sniper, Rocket, Melee };

    struct Record {
        std::string id;  // the catalogue id
        Kind kind = Kind::Gun;
        WeaponMenuCategory category = WeaponMenuCategory::Cat1;
        ShootType shootType = ShootType::SingleOne;
        int maxAmmo = 50;
        int pellets = 1;  // muzzle points; AllAtOne fires one bullet from each
        float pelletSpreadDegrees = 0.0f;
        float moveSpeedMultiplier = 1.0f;
        float animIndex = 0.0f;
        bool loopSound = false;
    };

    struct Projectile {
        std::string templateName;
        BulletType type = BulletType::GunBullet;
        float speed = 300.0f;
        float lifeTime = 2.0f;
        bool makesHole = true;
    };

    static const std::vector<Record>& Records();
    static const Record* Find(std::string_view id);
    static const std::vector<Projectile>& Projectiles();

    // The tag of a fired projectile that flies with a collider of its own
    // (what a chicken fears and a ball is knocked by); traced bullets have
    // none.
    static constexpr const char* kBulletTag = "Bullet";

    // "Weapon_<id>", the catalogue's template name of a weapon.
    static std::string TemplateName(std::string_view id);

    // Registers the builders of every weapon, projectile and effect template
    // (once per process).
    static void RegisterAll();
    // Copies every weapon template under `container` (a character template's
    // guns container), in the records' order.
    static void AddTo(GameObject& container);
    // The pool manager of a map scene, made in the current world with every
    // projectile and effect template.
    static WeaponsPoolManager& AddPoolManager();

    static void BuildWeapon(GameObject& root, const Record& record);
};

}  // namespace sk

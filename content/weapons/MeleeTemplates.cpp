/*
 * Chooses the component for a melee weapon by its catalogue id, then applies the settings that all
 * melee weapons share. Add is the way in and relies on AddClass for the parts only one weapon has,
 * such as the bow's arrow.
 */
#include "content/weapons/MeleeTemplates.h"

#include "character/damage/CombatLayers.h"
#include "character/melee/Bow.h"
#include "character/melee/MeleeWeapons.h"
#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {

// Attaches without keeping the world pose, so `at` is an offset from the parent.
GameObject& Child(GameObject& parent, const char* name, Vector3 at) {
    GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(at);
    return child;
}

// An id not named here, such as the knife or the bare hands, ends up with the plain
// BaseMeleeWeapon.
BaseMeleeWeapon& AddClass(GameObject& root, std::string_view id) {
    if (id == "boxing_gloves")
        return root.AddComponent<BoxingGloves>();
    if (id == "chainsaw")
        return root.AddComponent<Chainsaw>();
    if (id == "bow") {
        Bow& bow = root.AddComponent<Bow>();
        GameObject& arrow = Child(root, "Arrow", Vector3(0, 0, 0.2f));
        StandInModels::AddBox(arrow, Vector3(0.01f, 0.01f, 0.6f),
                              StandInModels::ColorMaterial(Color(0.5f, 0.35f, 0.2f, 1.0f)));
        // The arrow starts hidden; the bow holds a pointer to it through which it can be shown.
        arrow.SetActive(false);
        bow.arrow = &arrow;
        bow.arrowLines = &Child(root, "ArrowLines", Vector3(0, 0, -0.04f));
        return bow;
    }
    // No return here, so the sword carries MeleeSword beside the plain melee component, and it is
    // the latter that the caller receives and configures.
    if (id == "sword")
        root.AddComponent<MeleeSword>();
    return root.AddComponent<BaseMeleeWeapon>();
}

}  // namespace

BaseMeleeWeapon& MeleeTemplates::Add(GameObject& root, std::string_view id) {
    BaseMeleeWeapon& melee = AddClass(root, id);
    melee.weaponClass = WeaponClass::Melee;
    melee.showCrosshair = false;
    // Body parts and the world; capsules and smoke are passed through.
    melee.hitLayers = CombatLayers::kBulletTargets;
    // The blade pivot is the first entry in the pivot list; BuildWeapon adds none for a record
    // with 0 pellets.
    melee.bulletPivots.emplace_back(&Child(root, "BladePivot", Vector3(0, 0, 0.1f)).transform());
    return melee;
}

}  // namespace sk

#pragma once

#include <string>

#include "character/motor/CharacterMotor.h"
#include "character/weapons/BaseWeaponScript.h"
#include "core/catalogue/ShopItem.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"

namespace sk::testing {

// A weapon that counts what the character asks of it.
class RecordingWeapon : public BaseWeaponScript {
public:
    int calls = 0;
    int starts = 0;
    int stops = 0;
    int remoteBullets = 0;
    int thrown = 0;
    int reloadsStopped = 0;
    std::string skin;

    void StartFire(float) override { ++calls, ++starts; }
    void StopFire() override { ++calls, ++stops; }
    void SpawnRemoteBullet(Vector3, Vector3, float) override { ++calls, ++remoteBullets; }
    void ThrowProjectile(Vector3, Vector3, float) override { ++calls, ++thrown; }
    void StopSoundAndReload() override { ++calls, ++reloadsStopped; }
    void ApplySkin(std::string_view id) override {
        ++calls;
        skin = std::string(id);
    }
};

// Puts a hidden "pistol" (a `Weapon`), in place of the template's weapons,
// under the guns of world i's character template; returns it.
template <class Weapon = RecordingWeapon>
inline Weapon& GiveAPistol(MatchBed& bed, std::size_t i) {
    World::Scope scope(bed.world(i));
    GameObject* root = bed.world(i).templates().Find("chicken");
    CharacterMotor* motor = root->GetComponent<CharacterMotor>();
    // In place of the template's own weapons.
    Transform& guns = *motor->playerWeaponManager->gunsContainer;
    while (guns.childCount() > 0)
        Object::DestroyImmediate(&guns.GetChild(0)->gameObject());
    GameObject& gun = GameObject::Create("Pistol");
    gun.transform().SetParent(motor->playerWeaponManager->gunsContainer.Get(), false);
    gun.AddComponent<ShopItem>().id = "pistol";
    Weapon& weapon = gun.AddComponent<Weapon>();
    gun.SetActive(false);
    return weapon;
}

inline void GiveEveryoneAPistol(MatchBed& bed) {
    for (std::size_t i = 0; i < bed.size(); ++i)
        GiveAPistol(bed, i);
}

// Every copy of every character draws its pistol (as the weapon choice would).
inline void DrawPistols(MatchBed& bed) {
    for (std::size_t i = 0; i < bed.size(); ++i) {
        for (std::size_t j = 0; j < bed.size(); ++j) {
            if (CharacterMotor* copy = bed.CopyOf(i, j))
                bed.On(i, [&] { copy->SelectWeaponIndex(0); });
        }
    }
}

inline RecordingWeapon* WeaponOf(CharacterMotor& character) {
    return dynamic_cast<RecordingWeapon*>(character.playerWeaponManager->CurrentWeapon());
}

}  // namespace sk::testing

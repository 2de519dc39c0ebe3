#include <gtest/gtest.h>

#include <string>

#include "character/pickups/CharacterPickups.h"
#include "character/testing/CombatBed.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace sk {
namespace {

enum class Touch { ByOwner, ByCopy };

struct PickupCase {
    const char* name;
    const char* tag;
    Touch touch;
    // Prepares the owner's character (world 0) before the touch.
    void (*prepare)(CharacterMotor& ours);
    bool taken;
    // What the owner's character has afterwards.
    bool (*after)(CharacterMotor& ours);
};

// A pickup's trigger, lying around player 0's character on world `w`.
GameObject& Drop(testing::CombatBed& bed, std::size_t w, const char* tag) {
    GameObject* made = nullptr;
    bed.On(w, [&] {
        made = &GameObject::Create(std::string("Pickup_") + tag);
        made->SetTag(tag);
        made->transform().SetPosition(bed.Copy(w, 0).transform().position());
        BoxCollider& box = made->AddComponent<BoxCollider>();
        box.SetSize({1.5f, 2.5f, 1.5f});
        box.SetIsTrigger(true);
    });
    return *made;
}

TEST(CharacterPickupsTest, EachPickupIsTakenOnlyWhereAndWhenItsRuleAllows) {
    const PickupCase cases[] = {
        {"a grenade goes to the owner", "Grenade", Touch::ByOwner,
         [](CharacterMotor& c) { c.playerWeaponManager->grenadesCount = 0; }, true,
         [](CharacterMotor& c) { return c.playerWeaponManager->grenadesCount == 1; }},
        {"a grenade at the cap stays", "Grenade", Touch::ByOwner,
         [](CharacterMotor& c) {
             c.playerWeaponManager->grenadesCount = c.playerWeaponManager->MAX_GRENADES;
         },
         false,
         [](CharacterMotor& c) {
             return c.playerWeaponManager->grenadesCount == c.playerWeaponManager->MAX_GRENADES;
         }},
        {"a grenade a copy brushes stays", "Grenade", Touch::ByCopy,
         [](CharacterMotor& c) { c.playerWeaponManager->grenadesCount = 0; }, false,
         [](CharacterMotor& c) { return c.playerWeaponManager->grenadesCount == 0; }},
        {"ammunition a copy touches goes on that client", "Ammo", Touch::ByCopy,
         [](CharacterMotor&) {}, true, [](CharacterMotor&) { return true; }},
        {"a heart at full health stays", "Life", Touch::ByOwner, [](CharacterMotor&) {}, false,
         [](CharacterMotor& c) { return c.GetHitPoints() == c.playerInfo.max_hp; }},
        {"a heart heals up to the maximum", "Life", Touch::ByOwner,
         [](CharacterMotor& c) { c.playerInfo.hitPoints = c.playerInfo.max_hp - 5.0f; }, true,
         [](CharacterMotor& c) { return c.GetHitPoints() == c.playerInfo.max_hp; }},
    };
    testing::CombatBed bed(2);
    ASSERT_TRUE(bed.Start());
    float x = -6.0f;
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spot for each case, clear of the last pickup.
        ASSERT_TRUE(bed.PlaceAll({{x, 0, -6}, {x, 0, 6}}));
        x += 3.0f;
        bed.On(0, [&] { c.prepare(bed.Ours(0)); });
        const std::size_t where = c.touch == Touch::ByOwner ? 0 : 1;
        Handle<GameObject> pickup(&Drop(bed, where, c.tag));
        bed.Step(10);
        EXPECT_EQ(!pickup, c.taken);
        bed.On(0, [&] { EXPECT_TRUE(c.after(bed.Ours(0))); });
        if (pickup)
            bed.On(where, [&] { Object::Destroy(pickup.Get()); });
        bed.Step(2);
    }
    // The healed hit points reached every client.
    EXPECT_TRUE(bed.AllSeeHp(0, static_cast<float>(bed.Ours(0).playerInfo.max_hp)));
    EXPECT_TRUE(bed.NoDroppedCalls());
}

}  // namespace
}  // namespace sk

/*
 * Drops tagged triggers on player 0's character, in its owner's world or in another client's, and
 * checks who takes them. The first test runs a table of pickups that are taken by touch. The
 * second attaches a counting claim, so that a touch only asks, and then calls Grant by hand in
 * place of the arbiter. Both rely on Handle turning empty once its object is destroyed, which is
 * how they tell a taken pickup from one left lying.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/pickups/CharacterPickups.h"
#include "character/pickups/IPickupClaim.h"
#include "character/testing/CombatBed.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace sk {
namespace {

// Which world the pickup is dropped in: world 0, where player 0's character is the owner's, or
// world 1, which holds a copy of it.
enum class Touch { ByOwner, ByCopy };

struct PickupCase {
    const char* name;
    const char* tag;
    Touch touch;
    // Prepares the owner's character (world 0) before the touch.
    void (*prepare)(CharacterMotor& ours);
    // Whether the pickup is gone afterwards in the world where it was dropped.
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
        // Placed right on the character, so the trigger overlaps the body without anyone having to
        // walk; the touch is noticed in the steps that follow.
        made->transform().SetPosition(bed.Copy(w, 0).transform().position());
        BoxCollider& box = made->AddComponent<BoxCollider>();
        box.SetSize({1.5f, 2.5f, 1.5f});
        box.SetIsTrigger(true);
    });
    return *made;
}

// The case that heals has to stay last: the check after the loop expects every client to see
// player 0 at full hit points.
TEST(CharacterPickupsTest, EachPickupIsTakenOnlyWhereAndWhenItsRuleAllows) {
    const PickupCase cases[] = {
        {"a grenade goes to the owner", "Grenade", Touch::ByOwner,
         [](CharacterMotor& c) { c.playerWeaponManager->grenadesCount = 0; }, true,
         [](CharacterMotor& c) { return c.playerWeaponManager->grenadesCount == 1; }},
        {"a grenade at the cap stays", "Grenade", Touch::ByOwner,
         [](CharacterMotor& c) {
             // Starts exactly at the cap, where one more must be refused and the counter left as
             // it was.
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
        // Moves 3 m along x for each case, twice the width of the 1.5 m trigger.
        x += 3.0f;
        bed.On(0, [&] { c.prepare(bed.Ours(0)); });
        const std::size_t where = c.touch == Touch::ByOwner ? 0 : 1;
        Handle<GameObject> pickup(&Drop(bed, where, c.tag));
        bed.Step(10);
        // An empty handle means the pickup was destroyed, that is, taken.
        EXPECT_EQ(!pickup, c.taken);
        bed.On(0, [&] { EXPECT_TRUE(c.after(bed.Ours(0))); });
        // Whatever was rightly left lying is cleared away, so that it cannot be touched in a later
        // case.
        if (pickup)
            bed.On(where, [&] { Object::Destroy(pickup.Get()); });
        bed.Step(2);
    }
    // The healed hit points reached every client.
    EXPECT_TRUE(bed.AllSeeHp(0, static_cast<float>(bed.Ours(0).playerInfo.max_hp)));
    EXPECT_TRUE(bed.NoDroppedCalls());
}

// A pickup taken once for the room, which counts who asked for it.
class CountedClaim : public MonoBehaviour, public IPickupClaim {
public:
    // Only records the request. Nothing is handed over, which lets the test look at the state
    // between asking and being granted.
    void Claim(CharacterMotor& taker) override {
        ++claims;
        last = &taker;
    }
    int claims = 0;
    CharacterMotor* last = nullptr;
};

TEST(CharacterPickupsTest, APickupTakenOnceForTheRoomIsOnlyAskedForByTheOwnerThenGranted) {
    testing::CombatBed bed(2);
    ASSERT_TRUE(bed.Start());
    ASSERT_TRUE(bed.PlaceAll({{-6, 0, -6}, {-6, 0, 6}}));
    bed.On(0, [&] { bed.Ours(0).playerWeaponManager->grenadesCount = 0; });
    // The same grenade lies at player 0's character on both clients.
    Handle<GameObject> atOwner(&Drop(bed, 0, "Grenade"));
    Handle<GameObject> atCopy(&Drop(bed, 1, "Grenade"));
    CountedClaim* ownerClaim = nullptr;
    CountedClaim* copyClaim = nullptr;
    // The claim is attached before the next step. Were the touch handled first, the pickup would
    // look like a plain one and be taken at once.
    bed.On(0, [&] { ownerClaim = &atOwner->AddComponent<CountedClaim>(); });
    bed.On(1, [&] { copyClaim = &atCopy->AddComponent<CountedClaim>(); });
    bed.Step(10);
    ASSERT_TRUE(atOwner && atCopy) << "asked for, not taken";
    // Standing in the trigger for ten steps still makes a single request, since only entering it
    // asks.
    EXPECT_EQ(ownerClaim->claims, 1);
    EXPECT_EQ(ownerClaim->last, &bed.Ours(0));
    EXPECT_EQ(copyClaim->claims, 0) << "a copy asks for nothing";
    // Asking alone must not change the counter; that is left to Grant.
    EXPECT_EQ(bed.Ours(0).playerWeaponManager->grenadesCount, 0);

    // Granted: the owner's character takes it as a touch would.
    bool taken = false;
    // Grant applies the pickup but does not remove it, so atOwner is still there to be destroyed
    // further down.
    bed.On(0, [&] { taken = bed.Ours(0).GetComponent<CharacterPickups>()->Grant(*atOwner); });
    EXPECT_TRUE(taken);
    EXPECT_EQ(bed.Ours(0).playerWeaponManager->grenadesCount, 1);
    // A copy is granted nothing.
    bed.On(1, [&] { taken = bed.Copy(1, 0).GetComponent<CharacterPickups>()->Grant(*atCopy); });
    EXPECT_FALSE(taken);

    // At the cap the owner does not even ask.
    bed.On(0, [&] {
        // Fills the counter and removes the old pickup, so that the only trigger left here is the
        // new one, met at the cap.
        bed.Ours(0).playerWeaponManager->grenadesCount =
            bed.Ours(0).playerWeaponManager->MAX_GRENADES;
        Object::Destroy(atOwner.Get());
    });
    bed.Step(2);
    Handle<GameObject> full(&Drop(bed, 0, "Grenade"));
    CountedClaim* fullClaim = nullptr;
    bed.On(0, [&] { fullClaim = &full->AddComponent<CountedClaim>(); });
    bed.Step(10);
    // WouldTake finds no room and the touch ends before Claim is called.
    EXPECT_EQ(fullClaim->claims, 0);
    EXPECT_TRUE(bed.NoDroppedCalls());
}

}  // namespace
}  // namespace sk

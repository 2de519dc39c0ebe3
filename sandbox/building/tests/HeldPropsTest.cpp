// Holding, moving and throwing props across several clients.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/media/Camera.h"
#include "platform/physics/MeshCollider.h"
#include "sandbox/building/InventoryConnectionLine.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

constexpr const char* kCrate = "Inventory_crate";
constexpr const char* kRamp = "Inventory_ramp";

class HeldPropsTest : public ::testing::Test {
protected:
    // Two clients start each test. The loops run to bed.size(), not to 2, because a test may let
    // another one join.
    testing::SandboxBed bed{2};

    void SetUp() override { ASSERT_TRUE(bed.Start()); }

    // Whether world `observer` sees world `holder`'s character hold the prop.
    bool Held(std::size_t observer, std::size_t holder, std::int32_t prop) {
        // The copy can be missing while a character hasn't arrived yet. Answering false instead of
        // failing lets StepUntil poll this helper.
        PlayerInventaryManager* copy = bed.ManagerCopy(observer, holder);
        const InventoryObject* held = copy != nullptr ? copy->GetHeldItem() : nullptr;
        return held != nullptr && held->networkView() != nullptr &&
               held->networkView()->viewId() == prop;
    }
    // Asks for more than empty hands: each world must still have the prop, and unselected. A prop
    // that has been removed therefore makes this false.
    bool HeldByNobody(std::int32_t prop) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            for (std::size_t j = 0; j < bed.size(); ++j) {
                if (Held(i, j, prop))
                    return false;
            }
            if (bed.Prop(i, prop) == nullptr || bed.Prop(i, prop)->IsSelected())
                return false;
        }
        return true;
    }
    std::int32_t Owner(std::size_t i, std::int32_t prop) {
        // -1 stands for a view that world doesn't have.
        return bed.View(i, prop) != nullptr ? bed.View(i, prop)->ownerActor() : -1;
    }
    std::int32_t Actor(std::size_t i) { return bed.client(i).LocalPlayer().actorNumber; }
    void Release(std::size_t i) {
        bed.On(i, [&] { bed.Manager(i)->RequestDeselect(); });
    }
    // Places a prop on world i, lets go of it and waits until it rests everywhere.
    std::int32_t PlaceLoose(std::size_t i, const char* name = kCrate) {
        const std::int32_t prop = bed.Place(i, name);
        // An EXPECT because the function returns a value; the ASSERT macros return without one and
        // compile only in void functions.
        EXPECT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(prop); }));
        Release(i);
        bed.Step(60);
        return prop;
    }
    // Dereferences the prop without a check, so callers must first know that world i has it.
    Transform& TransformOf(std::size_t i, std::int32_t prop) {
        return bed.Prop(i, prop)->transform();
    }
    // The same pose on every client.
    void ExpectSeenAlike(std::int32_t prop, float tolerance) {
        // World 0 is the yardstick. With three clients the other two may thus lie up to twice the
        // tolerance apart. The limits on rotation and scale stay fixed whatever tolerance is
        // passed.
        const Transform& reference = TransformOf(0, prop);
        for (std::size_t i = 1; i < bed.size(); ++i) {
            const Transform& copy = TransformOf(i, prop);
            EXPECT_LT(Vector3::Distance(copy.position(), reference.position()), tolerance) << i;
            EXPECT_LT(Quaternion::Angle(copy.rotation(), reference.rotation()), 1.0f) << i;
            EXPECT_LT(Vector3::Distance(copy.localScale(), reference.localScale()), 0.01f) << i;
        }
    }
};

TEST_F(HeldPropsTest, APlacedPropAppearsHeldForEveryoneAndForALateJoiner) {
    const std::int32_t crate = bed.Place(0, kCrate);
    ASSERT_NE(crate, 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(crate); }));
    ASSERT_TRUE(bed.StepUntil([&] { return Held(1, 0, crate); }));
    EXPECT_TRUE(Held(0, 0, crate));
    EXPECT_TRUE(bed.Prop(1, crate)->IsSelected());

    // The join comes after the hold has settled on the first two clients, so the newcomer has to
    // learn of it while catching up instead of watching the pick-up happen.
    const std::size_t late = bed.Join();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Prop(late, crate) != nullptr; }));
    EXPECT_TRUE(bed.StepUntil([&] { return Held(late, 0, crate); }))
        << "the newcomer sees who holds what";
    EXPECT_TRUE(bed.Prop(late, crate)->IsSelected());
    bed.Step(20);
    ExpectSeenAlike(crate, 0.05f);
    EXPECT_TRUE(bed.DroppedCallWarnings(late).empty());
}

// Checks two layers: the pick-up call refuses by itself, and the holder's side still refuses when
// that call is bypassed.
TEST_F(HeldPropsTest, APropSomeoneHoldsCannotBeTakenByAnotherPlayer) {
    const std::int32_t crate = bed.Place(0, kCrate);
    ASSERT_TRUE(bed.StepUntil([&] { return Held(1, 0, crate); }));
    EXPECT_FALSE(bed.PickUp(1, crate)) << "the pick-up button refuses a held prop";

    // A client that skips that check: its claim and its ownership request.
    bed.On(1, [&] {
        bed.Manager(1)->RequestSelect(crate, TransformOf(1, crate).position());
        bed.View(1, crate)->RequestOwnership();
    });
    // A fixed wait, because the expected result is that nothing changes. StepUntil would succeed
    // at once, before the claims had time to arrive.
    bed.Step(20);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_EQ(Owner(i, crate), Actor(0)) << i;
        EXPECT_TRUE(Held(i, 0, crate)) << i;
        EXPECT_FALSE(Held(i, 1, crate)) << i;
    }
    // The refusal is logged in world 0, which owns the crate, not in the world that asked.
    EXPECT_GT(bed.LogCount(0, "refused"), 0);
    EXPECT_EQ(TransformOf(0, crate).parent(), bed.Manager(0)->holdPoint());
}

// Follows one crate from its first owner to another client, which then changes it in each way the
// hand allows before throwing it.
TEST_F(HeldPropsTest, ALoosePropChangesHandsAndItsMovesTurnsScaleAndThrowAreSeenAlike) {
    const std::int32_t crate = PlaceLoose(0);
    ASSERT_TRUE(HeldByNobody(crate));
    ASSERT_TRUE(bed.PickUp(1, crate));
    // World 0 must see both the new owner and the new holder before the moves begin, since its
    // copy is the reference that ExpectSeenAlike compares with.
    ASSERT_TRUE(bed.StepUntil([&] { return Owner(0, crate) == Actor(1) && Held(0, 1, crate); }));

    bed.On(1, [&] {
        PlayerInventaryManager& hand = *bed.Manager(1);
        hand.ChangeHoldDistance(+1, 1.5f);
        hand.RotateHeldItemYaw(Vector2(30, 0));
        hand.RotateHeldItemRoll(Vector2(20, 0));
        hand.SetHeldItemScale(1.5f);
    });
    bed.Step(45);
    // Read in world 0 although world 1 set the scale, so it proves that the value travelled.
    EXPECT_FLOAT_EQ(TransformOf(0, crate).localScale().x, 1.5f);
    ExpectSeenAlike(crate, 0.05f);

    // Taken in the thrower's world before the throw, and compared below with the same world's
    // copy, so the distance holds no network difference.
    const Vector3 from = TransformOf(1, crate).position();
    bed.On(1, [&] { bed.Manager(1)->ThrowHeldItem(1.0f); });
    bed.Step(150);
    EXPECT_TRUE(HeldByNobody(crate));
    EXPECT_GT(Vector3::Distance(TransformOf(1, crate).position(), from), 5.0f);
    ExpectSeenAlike(crate, 0.1f);
}

TEST_F(HeldPropsTest, AThrowLeavesTheHandFasterTheLongerTheButtonWasHeld) {
    struct Case {
        float charge;
        float speed;
    };
    // The speeds fit 80 times the charge, so 0.5 gives 40. A charge of 0 gets the floor of 9.6,
    // 1.4 is cut to the 80 of a full charge, and NaN counts as no charge.
    const Case cases[] = {
        {0.0f, 9.6f}, {0.5f, 40.0f}, {1.0f, 80.0f}, {1.4f, 80.0f}, {std::nanf(""), 9.6f}};
    for (const Case& c : cases) {
        // Each round needs an empty hand, because a prop still selected blocks the next placement.
        // The last check of the round confirms that the throw emptied it.
        const std::int32_t crate = bed.Place(0, kCrate);
        ASSERT_NE(crate, 0);
        bed.Step(10);
        // No magnitude can be negative, so -1 fails the comparison if the speed is never read.
        float speed = -1;
        bed.On(0, [&] {
            bed.Manager(0)->ThrowHeldItem(c.charge);
            // Read in the same call as the throw, before another step lets gravity or a collision
            // change it.
            speed = bed.Prop(0, crate)->body->velocity().magnitude();
        });
        EXPECT_NEAR(speed, c.speed, 0.01f) << c.charge;
        EXPECT_FALSE(bed.Prop(0, crate)->IsSelected());
    }
}

TEST_F(HeldPropsTest, AHollowMeshPropIsLetGoInsteadOfThrown) {
    const std::int32_t crate = bed.Place(0, kCrate);
    bed.Step(10);
    float speed = -1;
    bed.On(0, [&] {
        InventoryObject& prop = *bed.Prop(0, crate);
        // A non-convex mesh collider turns an ordinary crate into the hollow case. A full charge
        // would otherwise give 80, so a speed of 0 shows that the prop was merely let go.
        prop.gameObject().AddComponent<MeshCollider>().SetConvex(false);
        bed.Manager(0)->ThrowHeldItem(1.0f);
        speed = prop.body->velocity().magnitude();
    });
    EXPECT_FLOAT_EQ(speed, 0.0f);
    EXPECT_FALSE(bed.Prop(0, crate)->IsSelected());
}

TEST_F(HeldPropsTest, APickedUpPropKeepsItsDistanceUntilTheButtonsMoveItWithinOneToTen) {
    const std::int32_t crate = PlaceLoose(0);
    ASSERT_TRUE(bed.PickUp(0, crate));
    PlayerInventaryManager& hand = *bed.Manager(0);
    // The distance the pick-up itself chose, whatever it is. The hold point must still be that far
    // from the muzzle after 30 steps.
    const float picked = hand.holdDistance;
    bed.Step(30);
    const Vector3 muzzle = hand.bulletPivot->position();
    EXPECT_NEAR(Vector3::Distance(muzzle, hand.holdPoint()->position()), picked, 0.05f)
        << "no clamp at the pick-up";

    struct Case {
        float from;
        int sign;
        float step;
        float expected;
    };
    // The limits apply once a button is used, even with a step of 0: 12 becomes 10 and 0.5 becomes
    // 1. Inside them the step is added, so 3 becomes 4, while 9.5 plus 1 is cut to 10.
    for (const Case& c :
         {Case{12, +1, 0, 10}, Case{0.5f, -1, 0, 1}, Case{3, +1, 1, 4}, Case{9.5f, +1, 1, 10}}) {
        hand.holdDistance = c.from;
        hand.ChangeHoldDistance(c.sign, c.step);
        EXPECT_FLOAT_EQ(hand.holdDistance, c.expected) << c.from;
    }
}

TEST_F(HeldPropsTest, ADeepPropIsPlacedHalfItsDepthFarther) {
    Transform* pivot = bed.Manager(0)->itemPivotContainer.Get();
    ASSERT_NE(pivot, nullptr);
    const std::int32_t ramp = bed.Place(0, kRamp);
    ASSERT_NE(ramp, 0);
    bed.On(0, [&] {
        const InventoryObject& prop = *bed.Prop(0, ramp);
        const float depth = prop.GetBoundsSize().z;
        // A ramp at or below the threshold wouldn't be shifted and would make the next check
        // meaningless. Within the lambda a failed ASSERT leaves the lambda, not the whole test.
        ASSERT_GT(depth, PlayerInventaryManager::kDeepProp);
        // The hold point follows the gun from the next frame on: look at once.
        const Vector3 offset = prop.transform().position() - pivot->position();
        // The dot product keeps just the part of the offset along the pivot's forward, so a
        // sideways or vertical difference doesn't count.
        EXPECT_NEAR(Vector3::Dot(offset, pivot->forward()), depth * 0.5f, 0.3f);
    });
}

TEST_F(HeldPropsTest, ANewPickWhileHoldingLetsGoOfTheOldPropAndNoHoldPointIsLeft) {
    const std::int32_t first = PlaceLoose(0);
    // Placed by the other client, so the second pick-up also has to take the prop over from a
    // different owner.
    const std::int32_t second = PlaceLoose(1);
    ASSERT_TRUE(bed.PickUp(0, first));
    bed.Step(5);
    // No release in between: this pick-up itself has to let go of the first prop.
    ASSERT_TRUE(bed.PickUp(0, second));
    ASSERT_TRUE(bed.StepUntil([&] { return Held(1, 0, second); }));
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_FALSE(bed.Prop(i, first)->IsSelected()) << i;
        // A null parent shows that the prop was detached from the hold point on this client, not
        // just unselected.
        EXPECT_EQ(TransformOf(i, first).parent(), nullptr) << i;
    }
    Release(0);
    bed.Step(3);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // Find takes no world, so the scope selects the one to search.
        World::Scope scope(bed.world(i));
        EXPECT_EQ(GameObject::Find(PlayerInventaryManager::kHoldPointName), nullptr) << i;
    }
}

TEST_F(HeldPropsTest, TheHoldersDeathLetsGoOnEveryClient) {
    const std::int32_t crate = bed.Place(0, kCrate);
    ASSERT_TRUE(bed.StepUntil([&] { return Held(1, 0, crate); }));
    // Raises the death event on the holder's own character alone. The other client must learn of
    // the release through the network.
    bed.On(0, [&] { bed.Ours(0)->PlayerCrashed.Invoke(bed.Ours(0)); });
    EXPECT_TRUE(bed.StepUntil([&] { return HeldByNobody(crate); }));
}

TEST_F(HeldPropsTest, EveryHoldersLineShowsWhileHoldingAndTheSwitchHidesThemAll) {
    const std::int32_t crate = bed.Place(0, kCrate);
    ASSERT_TRUE(bed.StepUntil([&] { return Held(1, 0, crate); }));
    bed.Step(5);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // World i's copy of client 0's manager, so the line is checked in the holder's own world
        // and in the onlooker's.
        InventoryConnectionLine& line = *bed.ManagerCopy(i, 0)->connectionLine;
        ASSERT_TRUE(line.gameObject().activeSelf()) << i;
        EXPECT_TRUE(line.lineRenderer->enabled()) << i;
        // Point 1 is the end at the prop, and it may lag behind by up to half a unit.
        EXPECT_LT(
            Vector3::Distance(line.lineRenderer->GetPosition(1), TransformOf(i, crate).position()),
            0.5f)
            << i;
    }
    // Switched off in world 1 only. World 0 must keep drawing its line, which shows that the
    // setting belongs to each world.
    bed.On(1, [] { *InventoryConnectionLine::IsEnabledGlobal = false; });
    bed.Step(2);
    EXPECT_FALSE(bed.ManagerCopy(1, 0)->connectionLine->lineRenderer->enabled());
    EXPECT_TRUE(bed.ManagerCopy(0, 0)->connectionLine->lineRenderer->enabled());
    Release(0);
    ASSERT_TRUE(bed.StepUntil([&] { return HeldByNobody(crate); }));
    // Letting go deactivates the line's whole object, whereas the switch above disables just its
    // renderer.
    EXPECT_FALSE(bed.ManagerCopy(0, 0)->connectionLine->gameObject().activeSelf());
}

}  // namespace
}  // namespace sk

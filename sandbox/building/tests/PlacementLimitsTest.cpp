// The room's limits on placed zombies, vehicles and objects, and removals.
#include <gtest/gtest.h>

#include "core/localization/LocalizationManager.h"
#include "core/services/GameMessageLogger.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/inventory/ISandboxZombie.h"
#include "sandbox/inventory/InventoryCarObject.h"
#include "sandbox/inventory/PropStateSync.h"
#include "sandbox/testing/SandboxBed.h"
#include "vehicles/base/Vehicle.h"

namespace sk {
namespace {

constexpr const char* kCrate = "Inventory_crate";
constexpr const char* kZombie = "TestZombie";
constexpr const char* kCar = "TestCar";

// Has no behaviour, because the limit finds zombies by this interface alone.
class StandInZombie : public MonoBehaviour, public ISandboxZombie {};

// A car as the vehicles will offer it: taken while somebody drives it.
class StandInVehicle : public MonoBehaviour, public ISandboxVehicle {
public:
    // Both answers below come from this one flag, so the car can't be free and taken at once.
    bool taken = false;
    bool IsFreeToEnter() const override { return !taken; }
    bool IsTaken() const override { return taken; }
    void SetPhysicsActive(bool) override {}
};

// Builds the two templates inside one world. Placement goes by template name, so every client's
// world needs them under the same names.
void AddStandIns(World& world) {
    World::Scope scope(world);
    GameObject& zombie = world.templates().Create(kZombie);
    zombie.AddComponent<NetworkView>();
    zombie.AddComponent<BoxCollider>();
    zombie.AddComponent<StandInZombie>();
    // Let go at once, like the inventory's creatures.
    zombie.AddComponent<InventoryObject>().shouldDeselectAfterCreation = true;
    zombie.AddComponent<PropStateSync>();

    GameObject& car = world.templates().Create(kCar);
    car.AddComponent<NetworkView>();
    car.AddComponent<BoxCollider>().SetSize(Vector3(2, 1.5f, 4));
    car.AddComponent<StandInVehicle>();
    InventoryCarObject& prop = car.AddComponent<InventoryCarObject>();
    // This category sends the car to the vehicle limit; the ISandboxVehicle component is what gets
    // it counted there.
    prop.categoryType = InventoryCategoryType::Vehicles;
    prop.shouldDeselectAfterCreation = true;
    car.AddComponent<PropStateSync>();
}

class PlacementLimitsTest : public ::testing::Test {
protected:
    testing::SandboxBed bed{2};

    void SetUp() override {
        // The templates go in before the bed starts, so they are present in both worlds when the
        // first placement arrives.
        for (std::size_t i = 0; i < bed.size(); ++i)
            AddStandIns(bed.world(i));
        ASSERT_TRUE(bed.Start());
    }

    // Counts what world i sees for a class or an interface, using the same search as the limits.
    template <class T>
    int Count(std::size_t i) {
        int n = 0;
        bed.On(i, [&] { n = static_cast<int>(Object::FindObjectsOfType<T>().size()); });
        return n;
    }
    std::string Message(std::size_t i) {
        GameMessageLogger* logger = GameMessageLogger::instance.Get(bed.world(i)).Get();
        // An empty text stands for no logger or no label yet, so a comparison with an expected
        // message fails instead of crashing.
        return logger != nullptr && logger->logTest ? logger->logTest->text() : "";
    }
    std::int32_t PlaceAndSettle(std::size_t i, const char* name) {
        // A result of 0 means the placement was refused. The steps afterwards let the other client
        // receive the prop.
        const std::int32_t view = bed.Place(i, name);
        bed.Step(10);
        return view;
    }
    // Every client sees who sits in a car.
    void SetTaken(std::int32_t car, bool taken) {
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.Prop(i, car)->GetComponent<StandInVehicle>()->taken = taken;
    }
    void Release(std::size_t i) {
        bed.On(i, [&] { bed.Manager(i)->RequestDeselect(); });
        bed.Step(3);
    }
};

TEST_F(PlacementLimitsTest, ASixthZombieIsRefusedWithItsMessage) {
    // The placers alternate, 0, 1, 0, 1, 0, so the limit has to cover the whole room and not each
    // player.
    for (int n = 0; n < PlayerInventaryManager::kMaxZombies; ++n)
        ASSERT_NE(PlaceAndSettle(n % 2, kZombie), 0) << n;
    // The placing client does the counting, so world 1 must see all five before it tries the
    // sixth.
    ASSERT_TRUE(bed.StepUntil([&] { return Count<ISandboxZombie>(1) == 5; }));
    EXPECT_EQ(bed.Place(1, kZombie), 0);
    bed.Step(10);
    EXPECT_EQ(Message(1), PlayerInventaryManager::kTooManyZombies);
    EXPECT_EQ(Count<ISandboxZombie>(0), 5);
    EXPECT_EQ(Count<ISandboxZombie>(1), 5);
}

TEST_F(PlacementLimitsTest, AZombieStandsOnTheGroundNeverBelowItsPlacer) {
    const std::int32_t zombie = bed.Place(0, kZombie);
    ASSERT_NE(zombie, 0);
    // Read before any further step, so the height is the one the placement chose and not the
    // result of a fall.
    const float placed = bed.Prop(0, zombie)->transform().position().y;
    const float pivot = bed.Manager(0)->itemPivotContainer->position().y;
    EXPECT_LT(placed, pivot) << "brought down from the pivot in the air";
    // The small margin allows for rounding, as the two heights may be equal.
    EXPECT_GE(placed, bed.Ours(0)->transform().position().y - 1e-4f);
}

TEST_F(PlacementLimitsTest, AtTheVehicleLimitAFreeVehicleMakesRoomAndBusyOnesRefuse) {
    bed.SetRoomRule("maxVeh", Value(2));
    bed.Step(5);
    const std::int32_t first = PlaceAndSettle(0, kCar);
    const std::int32_t second = PlaceAndSettle(1, kCar);
    ASSERT_TRUE(bed.StepUntil([&] { return Count<ISandboxVehicle>(0) == 2; }));
    // With both cars taken there is no candidate to remove, which is the one case where a vehicle
    // is refused.
    SetTaken(first, true);
    SetTaken(second, true);

    EXPECT_EQ(bed.Place(0, kCar), 0);
    bed.Step(10);
    bed.On(0, [&] { EXPECT_EQ(Message(0), LocalizationManager::GetText("too_many_vehicles")); });
    EXPECT_EQ(Count<ISandboxVehicle>(1), 2);

    // Its driver gets out of the second one: it goes for the new one.
    SetTaken(second, false);
    // Just one car is free now, so the random choice has a single candidate and the test can name
    // the car that goes.
    const std::int32_t third = bed.Place(0, kCar);
    ASSERT_NE(third, 0);
    EXPECT_TRUE(bed.StepUntil([&] { return bed.NobodyHasProp(second); }));
    EXPECT_TRUE(bed.EveryoneHasProp(first));
    EXPECT_TRUE(bed.EveryoneHasProp(third));
}

TEST_F(PlacementLimitsTest, TheInventorysOwnCarsAreCountedAndAFreeOneMakesRoomForTheNext) {
    bed.SetRoomRule("maxVeh", Value(1));
    bed.Step(5);
    const std::int32_t first = PlaceAndSettle(0, "Inventory_sandbox_sedan");
    ASSERT_NE(first, 0);
    Release(0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(first); }));
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_NE(bed.Prop(i, first)->GetComponent<Vehicle>(), nullptr) << "the vehicles' car";
        // Exactly one per car: a second match on the same prop would fill the limit too early.
        EXPECT_EQ(Count<ISandboxVehicle>(i), 1) << i;
    }
    // World 1 places the kart: the sedan nobody drives makes room.
    const std::int32_t second = bed.Place(1, "Inventory_sandbox_kart");
    ASSERT_NE(second, 0);
    EXPECT_TRUE(bed.StepUntil([&] { return bed.NobodyHasProp(first); }));
    EXPECT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(second); }));
}

TEST_F(PlacementLimitsTest, VehicleCategoriesCountAgainstTheObjectLimitUnlessTheyAreCars) {
    bed.SetRoomRule("maxVeh", Value(1));
    bed.SetRoomRule("maxInv", Value(50));
    bed.Step(5);
    const std::int32_t car = PlaceAndSettle(0, kCar);
    ASSERT_NE(car, 0);
    // With the single vehicle place filled by a taken car, anything treated as a vehicle would now
    // be refused. A non-zero result below therefore shows that the object limit was used.
    SetTaken(car, true);
    // A horse, a bicycle: vehicles of other kinds are objects to the limits.
    EXPECT_NE(PlaceAndSettle(0, "Inventory_horse_brown"), 0);
    // The horse has to leave the hand first, since a held prop blocks the next placement.
    Release(0);
    EXPECT_NE(PlaceAndSettle(0, "Inventory_bicycle"), 0);
}

TEST_F(PlacementLimitsTest, AtTheObjectLimitALoosePropMakesRoom) {
    bed.SetRoomRule("maxInv", Value(2));
    bed.Step(5);
    // Both crates are let go, so either may be chosen at random. The checks accept the loss of one
    // or the other.
    const std::int32_t a = PlaceAndSettle(0, kCrate);
    Release(0);
    const std::int32_t b = PlaceAndSettle(1, kCrate);
    Release(1);
    const std::int32_t c = bed.Place(0, kCrate);
    ASSERT_NE(c, 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.NobodyHasProp(a) || bed.NobodyHasProp(b); }));
    bed.Step(5);
    // Comparing the two answers with != acts as an exclusive or: it fails if both crates remain
    // and also if both are gone.
    EXPECT_TRUE(bed.EveryoneHasProp(a) != bed.EveryoneHasProp(b)) << "exactly one made room";
    EXPECT_TRUE(bed.EveryoneHasProp(c));
    EXPECT_EQ(Count<InventoryObject>(0), 2);
    EXPECT_EQ(Count<InventoryObject>(1), 2);
}

TEST_F(PlacementLimitsTest, AtTheObjectLimitHeldPropsAndVehiclesNeverBlockAPlacement) {
    bed.SetRoomRule("maxInv", Value(2));
    bed.Step(5);
    // The car counts towards the object limit but can't be given up for it. Together with the held
    // crate it fills both places and leaves no candidate.
    const std::int32_t car = PlaceAndSettle(0, kCar);
    const std::int32_t held = PlaceAndSettle(1, kCrate);
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.EveryoneHasProp(car) && bed.EveryoneHasProp(held); }));
    const std::int32_t extra = bed.Place(0, kCrate);
    ASSERT_NE(extra, 0);
    bed.Step(20);
    EXPECT_TRUE(bed.EveryoneHasProp(car));
    EXPECT_TRUE(bed.EveryoneHasProp(held));
    EXPECT_TRUE(bed.EveryoneHasProp(extra));
    EXPECT_EQ(Count<InventoryObject>(1), 3) << "the count may pass the limit";
}

TEST_F(PlacementLimitsTest, ARoomThatForbidsPlacingPlacesNothing) {
    bed.SetRoomRule("inv_spawn_allowed", Value(false));
    bed.Step(5);
    EXPECT_EQ(bed.Place(0, kCrate), 0);
    // The switch is read at each placement, so allowing it again takes effect without a restart.
    bed.SetRoomRule("inv_spawn_allowed", Value(true));
    bed.Step(5);
    EXPECT_NE(bed.Place(0, kCrate), 0);
}

TEST_F(PlacementLimitsTest, ARemovalOfAPropInUseIsRefusedByItsOwner) {
    const std::int32_t crate = bed.Place(0, kCrate);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(crate); }));
    // The crate is still in client 0's hand here, which is what makes it a prop in use.
    bed.Step(5);
    // Another client asks to remove it, and to destroy it outright.
    bed.On(1, [&] {
        // Sent directly, past the checks a placement makes before it asks for a removal, so the
        // refusal must come from the receiving side.
        bed.Manager(1)->networkView()->RPC("RemoveObject", RpcTarget::All, crate);
        bed.View(1, crate)->RPC("DestroySelfR", RpcTarget::All);
    });
    bed.Step(20);
    EXPECT_TRUE(bed.EveryoneHasProp(crate));
    // More than one, because each of the two requests has to be refused and logged in the owner's
    // world.
    EXPECT_GT(bed.LogCount(0, "refused"), 1);
}

TEST_F(PlacementLimitsTest, APropShotToZeroHitPointsIsRemovedForEveryone) {
    const std::int32_t crate = bed.Place(0, kCrate);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(crate); }));
    // Let go first, so the crate isn't refused as a prop in use the way it is in the test above.
    bed.On(0, [&] { bed.Manager(0)->RequestDeselect(); });
    bed.Step(5);
    // The hits land on another client's copy; that copy asks the owner.
    bed.On(1, [&] {
        InventoryObject& copy = *bed.Prop(1, crate);
        // The two hits of 30 together have to use up the crate's hit points.
        copy.ApplyDamage(30, 0);
        copy.ApplyDamage(30, 0);
    });
    EXPECT_TRUE(bed.StepUntil([&] { return bed.NobodyHasProp(crate); }));
}

}  // namespace
}  // namespace sk

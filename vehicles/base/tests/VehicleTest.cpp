/*
 * Checks a bare vehicle's hit points and the rules for getting in. The fixture puts a seat under
 * the root, adds the vehicle and steps two frames before a test looks at it. No network view is
 * added, so nothing here depends on remote calls.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "sandbox/inventory/InventoryObject.h"
#include "vehicles/base/Vehicle.h"

namespace sk {
namespace {

// A sandbox prop that a player holds.
class HeldItem : public InventoryObject {
public:
    bool held = false;
    bool IsSelected() const override { return held; }
};

class VehicleBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Run(0, [&] {
            GameObject& root = GameObject::Create("Vehicle");
            seat_ = &GameObject::Create("Seat").transform();
            seat_->SetParent(&root.transform(), false);
            vehicle_ = &root.AddComponent<Vehicle>();
            vehicle_->maxHP = 100;
            vehicle_->PlayerPlacePivot = seat_;
        });
        h_.StepFrames(2);
    }

    testing::WorldHarness h_{1, 0.05f};
    Vehicle* vehicle_ = nullptr;
    Transform* seat_ = nullptr;
};

TEST_F(VehicleBaseTest, StartsWithFullHitPointsAndADamageEntry) {
    EXPECT_EQ(vehicle_->GetHp(), 100.0f);
    EXPECT_TRUE(vehicle_->IsAlive());
    EXPECT_NE(vehicle_->GetComponent<DamageReciver2>(), nullptr);
}

TEST_F(VehicleBaseTest, HealthCanGrowPastItsMaximum) {
    vehicle_->AddHealth(25.5f);
    EXPECT_EQ(vehicle_->GetHp(), 125.5f);
}

TEST_F(VehicleBaseTest, FreeToEnterOnlyWhenAliveEmptyAndNotHeld) {
    HeldItem* item = nullptr;
    // Not held yet, so its mere presence on the vehicle must not block entry.
    h_.Run(0, [&] { item = &vehicle_->gameObject().AddComponent<HeldItem>(); });
    EXPECT_TRUE(vehicle_->IsFreeToEnter());
    EXPECT_FALSE(vehicle_->isBusyByPlayer);

    // Anything parented under the seat, before any call says so.
    GameObject* passenger = nullptr;
    h_.Run(0, [&] {
        passenger = &GameObject::Create("Someone");
        passenger->transform().SetParent(seat_, false);
    });
    // Asked before isBusyByPlayer is read, because this call is what refreshes the flag from the
    // seat; swapping the two expectations could read the old value.
    EXPECT_FALSE(vehicle_->IsFreeToEnter());
    EXPECT_TRUE(vehicle_->isBusyByPlayer) << "refreshed from the seat";
    h_.Run(0, [&] { passenger->transform().SetParent(nullptr, true); });
    EXPECT_TRUE(vehicle_->IsFreeToEnter());

    item->held = true;
    EXPECT_FALSE(vehicle_->IsFreeToEnter()) << "held in the sandbox";
    // Cleared so that the wreck check below can fail entry through the hit points alone.
    item->held = false;

    vehicle_->currentHp = 0;
    EXPECT_FALSE(vehicle_->IsFreeToEnter()) << "wrecked";
}

TEST_F(VehicleBaseTest, AVehicleWithoutAViewSendsNoDamage) {
    // There is no view to send the hit through, so the hit points stay at 100 rather than drop to
    // 70.
    vehicle_->ApplyDamage(30, 0);
    EXPECT_EQ(vehicle_->GetHp(), 100.0f);
}

}  // namespace
}  // namespace sk

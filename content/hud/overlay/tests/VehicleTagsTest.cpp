#include <gtest/gtest.h>

#include "content/hud/overlay/HudOverlay.h"
#include "hud/nametags/HUDManager.h"
#include "hud/nametags/PlayerUIHUD.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk::testing {
namespace {

TEST(VehicleTagsTest, ACarAnnouncedTwiceGetsOneTagUntilItIsLeft) {
    HudOverlay::RegisterMapPart();
    VehicleBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    const std::int32_t car = bed.SpawnCar(1, "sedan", Vector3(0, 0.05f, 0));
    ASSERT_NE(car, 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
    HUDManager& tags = *HUDManager::instance.Get(bed.world(0)).Get();
    const std::size_t before = tags.huds.size();
    // Two requests for one car (its seat announced twice).
    bed.On(0, [&] {
        tags.AddVehicleTag(*bed.Car(0, car));
        tags.AddVehicleTag(*bed.Car(0, car));
    });
    bed.Step(6);
    ASSERT_EQ(tags.huds.size(), before + 1);
    PlayerUIHUD* tag = nullptr;
    bed.On(0, [&] { tag = tags.FindTag(car); });
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->playerName->text(), HUDManager::kDriverlessName);
    bed.On(0, [&] { tags.RemoveVehicleTags(*bed.Car(0, car)); });
    bed.Step();
    EXPECT_EQ(tags.huds.size(), before);
}

}  // namespace
}  // namespace sk::testing

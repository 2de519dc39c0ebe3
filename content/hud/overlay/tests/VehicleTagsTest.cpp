/*
 * Checks the name tags that float over vehicles and a car's own health widget, across several
 * simulated clients in one match. Each test spawns a car from world 1, waits until every world has
 * its copy, and then acts in one world while inspecting the others. Tags are looked up by the
 * car's id in each world's HUDManager, first for presence and then by count, so duplicates are
 * noticed. Results that cross worlds are awaited with StepUntil, and extra steps follow where
 * something late could still appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/hud/overlay/HudOverlay.h"
#include "hud/nametags/HUDInfo.h"
#include "hud/nametags/HUDManager.h"
#include "hud/nametags/PlayerUIHUD.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk::testing {
namespace {

// A vehicle bed with access to each world's tag manager.
struct TagBed : VehicleBed {
    // The comma expression makes RegisterMapPart run before the VehicleBed constructor; a call in
    // the constructor body would come only after the base had been built.
    explicit TagBed(std::size_t worlds) : VehicleBed((HudOverlay::RegisterMapPart(), worlds)) {}

    HUDManager& tags(std::size_t i) { return *HUDManager::instance.Get(world(i)).Get(); }
    // World i's tag over the vehicle, or nullptr.
    PlayerUIHUD* TagOf(std::size_t i, std::int32_t id) {
        PlayerUIHUD* tag = nullptr;
        On(i, [&] { tag = tags(i).FindTag(id); });
        return tag;
    }
    // Counts matches instead of stopping at the first, which is what exposes a doubled tag; TagOf
    // can't tell one from two. Empty handles in the list are skipped.
    int TagsOf(std::size_t i, std::int32_t id) {
        int n = 0;
        for (const Handle<PlayerUIHUD>& tag : tags(i).huds)
            n += tag && tag->id == id ? 1 : 0;
        return n;
    }
};

TEST(VehicleTagsTest, ACarAnnouncedTwiceGetsOneTagUntilItIsLeft) {
    TagBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    const std::int32_t car = bed.SpawnCar(1, "sedan", Vector3(0, 0.05f, 0));
    ASSERT_NE(car, 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
    HUDManager& tags = bed.tags(0);
    // The list may already hold other tags, so the test compares against this size and not against
    // zero.
    const std::size_t before = tags.huds.size();
    // Two requests for one car (its seat announced twice).
    bed.On(0, [&] {
        tags.AddVehicleTag(*bed.Car(0, car));
        tags.AddVehicleTag(*bed.Car(0, car));
    });
    // Both requests were made with no frame between them; these steps leave time for a second tag
    // to turn up.
    bed.Step(6);
    ASSERT_EQ(tags.huds.size(), before + 1);
    PlayerUIHUD* tag = bed.TagOf(0, car);
    ASSERT_NE(tag, nullptr);
    // Nobody has sat in the car, so the tag carries the driverless name.
    EXPECT_EQ(tag->playerName->text(), HUDManager::kDriverlessName);
    bed.On(0, [&] { tags.RemoveVehicleTags(*bed.Car(0, car)); });
    bed.Step();
    EXPECT_EQ(tags.huds.size(), before);
}

// A driven car carries its driver's tag on every other client and none on
// the driver's own, whether the car was its own or taken over; leaving the
// seat and the wreck take the tags away everywhere.
TEST(VehicleTagsTest, EveryOtherClientTagsTheDriverUntilItLeavesOrTheCarIsWrecked) {
    // Three worlds leave two onlookers for either driver, and world 0 watches throughout.
    TagBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    const std::int32_t car = bed.SpawnCar(1, "sedan", Vector3(0, 0.05f, 0));
    ASSERT_NE(car, 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));

    struct Drive {
        std::size_t driver;
        const char* name;
    };
    // World 1 drives its own car, then world 2 takes it over.
    for (const Drive& d : {Drive{1, "n1"}, Drive{2, "n2"}}) {
        SCOPED_TRACE(std::string("driver ") + d.name);
        bed.SitVehicleSide(d.driver, car);
        // Waits only for the onlookers. The driver's own world must stay without a tag, so it is
        // left to the check after the extra steps.
        ASSERT_TRUE(bed.StepUntil([&] {
            for (std::size_t i = 0; i < 3; ++i) {
                if (i != d.driver && bed.TagOf(i, car) == nullptr)
                    return false;
            }
            return true;
        }));
        // The wait ends at the first tag each onlooker gets; further steps give a duplicate, or a
        // wrong tag on the driver's side, time to show.
        bed.Step(5);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("world " + std::to_string(i));
            if (i == d.driver) {
                EXPECT_EQ(bed.TagsOf(i, car), 0);
                continue;
            }
            EXPECT_EQ(bed.TagsOf(i, car), 1);
            PlayerUIHUD* tag = bed.TagOf(i, car);
            EXPECT_EQ(tag->playerName->text(), d.name);
            EXPECT_FALSE(tag->hpLine->transform().parent()->gameObject().activeSelf())
                << "a vehicle's tag shows no health line";
        }
        bed.UnseatVehicleSide(d.driver, car);
        // Counts can't be negative, so a sum of zero means that no world has a tag left, and the
        // next driver starts from a clean state.
        ASSERT_TRUE(bed.StepUntil(
            [&] { return bed.TagsOf(0, car) + bed.TagsOf(1, car) + bed.TagsOf(2, car) == 0; }));
    }

    // Driven again and wrecked.
    bed.SitVehicleSide(1, car);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.TagOf(0, car) && bed.TagOf(2, car); }));
    // World 0 deals the damage although world 1 is driving, so the wreck has to reach the driver's
    // world as well.
    bed.On(0, [&] { bed.Car(0, car)->ApplyDamage(10000.0f, bed.Ours(0)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(0, car)->isDestroyed; }));
    bed.Step(2);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_EQ(bed.TagsOf(i, car), 0);
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty());
    }
}

// A car's own health widget shows its hit points on every client, red
// under a quarter, and goes with the wreck.
TEST(VehicleTagsTest, ACarsHealthWidgetFollowsItsHitPointsOnEveryClient) {
    TagBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    const std::int32_t car = bed.SpawnCar(1, "sedan", Vector3(0, 0.05f, 0));
    ASSERT_NE(car, 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
    HUDInfo* widgets[2] = {};
    // The widget is assembled by hand on each world's copy: a root holding HUDInfo and a child
    // image that serves as the bar.
    for (std::size_t i = 0; i < 2; ++i) {
        bed.On(i, [&] {
            CarController& copy = *bed.Car(i, car);
            RectTransform& root = RectTransform::Create("CarHealth", &copy.transform());
            RectTransform& fill = RectTransform::Create("Fill", &root);
            // With a bar 100 wide, the shift in x reads directly as the percentage of hit points
            // lost.
            fill.SetSizeDelta(Vector2(100, 8));
            widgets[i] = &root.gameObject().AddComponent<HUDInfo>();
            widgets[i]->armorCountImage = &fill.gameObject().AddComponent<RawImage>();
            copy.healthWidget = widgets[i];
        });
    }
    const float max = bed.Car(1, car)->maxHP;
    // Taking 80% leaves a fifth of the hit points, below the quarter at which the bar turns red.
    bed.On(0, [&] { bed.Car(0, car)->ApplyDamage(max * 0.8f, bed.Ours(0)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(0, car)->GetHp() < max; }));
    bed.Step();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_EQ(widgets[i]->armorCountImage->color(), HUDInfo::kLow);
        // The bar slides left by the lost share of its width: 100 * (0.2 - 1) = -80.
        EXPECT_NEAR(widgets[i]->armorCountImage->rectTransform()->anchoredPosition().x, -80.0f,
                    0.5f);
    }
    // Only a fifth is left, so a full load of damage is certain to wreck the car.
    bed.On(0, [&] { bed.Car(0, car)->ApplyDamage(max, bed.Ours(0)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(0, car)->isDestroyed; }));
    bed.Step(3);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(widgets[i]->gameObject().activeSelf()) << "world " << i;
}

}  // namespace
}  // namespace sk::testing

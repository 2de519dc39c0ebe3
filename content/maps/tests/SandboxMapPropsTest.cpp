// A sandbox room's map with its props, met by the players' characters
// walking into them (the physics' own trigger events).
#include <gtest/gtest.h>

#include <mutex>

#include "content/maps/MapSceneBuilder.h"
#include "content/maps/SandboxMapProps.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Light.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/daynight/DayNightCycle.h"
#include "sandbox/testing/SandboxBed.h"
#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/TextureChangerTrigger.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {
namespace {

// The part list outlives a single test, so the part is added once for the whole process, however
// many fixtures are made.
void AddPropsPart() {
    static std::once_flag once;
    std::call_once(once, [] {
        MapSceneBuilder::AddPart("SandboxProps", [](World& w) { SandboxMapProps::AddObjects(w); });
    });
}

class SandboxMapPropsTest : public ::testing::Test {
protected:
    // The comma runs AddPropsPart before the bed is constructed, so the part is known by the time
    // a map loads; 2 is the number of worlds. A constructor cannot use ASSERT, so a failed start
    // is recorded and the test body still runs.
    SandboxMapPropsTest() : bed((AddPropsPart(), 2)) { EXPECT_TRUE(bed.Start()); }

    // World i's character steps to `at` (on the ground) and the physics run.
    void WalkTo(std::size_t i, Vector3 at) {
        bed.On(i, [&] { bed.Ours(i)->transform().SetPosition(at); });
        // Overlaps are found by the physics while it steps, so the buttons change only after these
        // steps, not on the move itself.
        bed.Step(5);
    }
    template <class T>
    T* Find(std::size_t i, const char* name) {
        // Stays null when either the object or the component is absent. The lookup runs inside On
        // so that it happens in world i.
        T* found = nullptr;
        bed.On(i, [&] {
            if (GameObject* object = bed.world(i).Find(name))
                found = object->GetComponent<T>();
        });
        return found;
    }
    // An empty handle counts as not shown, so a missing button fails a check instead of crashing
    // it.
    static bool Shown(const Handle<GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // Get takes no world, so it is called inside On to obtain world i's window. A window must
    // exist there, as the result is dereferenced.
    GameWindow& Window(std::size_t i) {
        GameWindow* window = nullptr;
        bed.On(i, [&] { window = GameWindow::Get(); });
        return *window;
    }

    testing::SandboxBed bed;
};

constexpr float kX = SandboxMapProps::kRowX;

TEST_F(SandboxMapPropsTest, WalkingToTheDoorShowsOurButtonWhichOpensOurDoorOnly) {
    // Each world has built its own copy of the door, so the two can differ.
    Door* door[2] = {Find<Door>(0, "Door"), Find<Door>(1, "Door")};
    ASSERT_NE(door[0], nullptr);
    ASSERT_NE(door[1], nullptr);
    EXPECT_FALSE(Shown(Window(0).universalInteractButton));
    // Player 1 walks to the door: only its own window offers it.
    WalkTo(1, {kX + 1.2f, 0.1f, SandboxMapProps::kDoorZ});
    // The character stands 1.2 from the door, inside the 2 metres its zone reaches along x.
    EXPECT_TRUE(Shown(Window(1).universalInteractButton));
    EXPECT_FALSE(Shown(Window(0).universalInteractButton));
    bed.On(1, [&] { Window(1).OnUniversalInteractClick(); });
    // Thirty steps are one second, time for the leaf to turn.
    bed.Step(30);
    EXPECT_TRUE(door[1]->isOpen());
    EXPECT_FALSE(door[0]->isOpen()) << "a door opens on its user's client only";
    // Walking away takes the button.
    WalkTo(1, {0, 0.1f, 0});
    // The middle of the map is 19 metres from the row, far outside the zone. Both the button and
    // the remembered target must go, or a later click could still work the door.
    EXPECT_FALSE(Shown(Window(1).universalInteractButton));
    bed.On(1, [&] { EXPECT_EQ(TriggerPropTargets::Current().door(), nullptr); });
}

TEST_F(SandboxMapPropsTest, TheLampAnswersItsSphereAndTheWallRepaintsForEveryone) {
    // 1.0 from the post is well inside the lamp's radius of 2.5.
    WalkTo(0, {kX + 1.0f, 0.1f, SandboxMapProps::kLampZ});
    GameWindow& w = Window(0);
    ASSERT_TRUE(Shown(w.lampToggleButton));
    LampTrigger* lamp = Find<LampTrigger>(0, "Lamp");
    ASSERT_NE(lamp, nullptr);
    bed.On(0, [&] { w.OnLampToggleClick(); });
    EXPECT_FALSE(lamp->targetLight->enabled());
    // The other world's lamp stays lit: switching a lamp is local, in contrast to the wall below.
    EXPECT_TRUE(Find<LampTrigger>(1, "Lamp")->targetLight->enabled());

    // The wall's zone spans x -0.5 to 2.5 from its origin, so 1.5 is inside.
    WalkTo(0, {kX + 1.5f, 0.1f, SandboxMapProps::kWallZ});
    ASSERT_TRUE(Shown(w.textureButton));
    bed.On(0, [&] { w.OnTextureButtonClick(); });
    // Gives the remote call time to reach the other world.
    bed.Step(10);
    for (std::size_t i = 0; i < 2; ++i) {
        bed.On(i, [&] {
            NetworkView* wall = NetworkView::Find(SandboxMapProps::kTextureWallViewId);
            ASSERT_NE(wall, nullptr);
            // One click moves both worlds from index 0 to 1, the second texture in the list.
            EXPECT_EQ(wall->GetComponent<TextureChangerTrigger>()->currentTextureIndex(), 1);
            MeshRenderer* face = wall->GetComponentInChildren<MeshRenderer>();
            ASSERT_NE(face, nullptr);
            ASSERT_NE(face->material()->mainTexture(), nullptr);
            // The index alone could change without any repainting, so the texture on the face is
            // checked too.
            EXPECT_EQ(face->material()->mainTexture()->name(), "tiles") << "world " << i;
        });
    }
}

TEST_F(SandboxMapPropsTest, TheDayTurnsOverTheMapsOwnSky) {
    DayNightCycle* cycle = Find<DayNightCycle>(0, "DayNightCycle");
    ASSERT_NE(cycle, nullptr);
    const float start = cycle->timeOfDay;
    bed.On(0, [&] {
        EXPECT_EQ(RenderSettings::skybox(), cycle->daySkybox) << "noon shows the day sky";
        ASSERT_NE(cycle->sun.Get(), nullptr);
    });
    bed.Step(300);  // ten seconds of a ten-minute day
    // Ten seconds of a 600 second day are 24 * 10 / 600 = 0.4 hours, with 0.05 allowed either way.
    EXPECT_NEAR(cycle->timeOfDay - start, 24.0f * 10.0f / 600.0f, 0.05f);
    bed.On(0, [&] {
        // At one turn per 24 hours the sun moves 15 degrees an hour, so 0.4 hours past noon it is
        // 6 degrees from the top, at about 84.
        const float pitch = cycle->sun->transform().eulerAngles().x;
        // Just past noon the sun stands near its highest, 90 degrees.
        EXPECT_GT(pitch, 80.0f);
        // The time is set by hand to skip most of the day; the two steps after it let the cycle
        // swap the sky.
        cycle->timeOfDay = 23.5f;
    });
    bed.Step(2);
    bed.On(0, [&] { EXPECT_EQ(RenderSettings::skybox(), cycle->nightSkybox); });
}

}  // namespace
}  // namespace sk

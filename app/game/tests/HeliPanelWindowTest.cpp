// Needs a display: runs under Xvfb (ctest label "display"). Flying a
// helicopter from the match screen's helicopter panel with the window's
// mouse: the GET IN button, then the engine-up button held down, then let
// go; the other client sees it climb. SKIRMISH_SHOTS_DIR keeps the picture of
// the panel for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/game/tests/PanelWindowBed.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/HeliPanelTemplate.h"
#include "platform/media/Texture2D.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/helicopter/HeliInputController.h"
#include "vehicles/helicopter/HelicopterController.h"

namespace sk {
namespace {

const Vector3 kHeliAt(6, 0.05f, 6);

class HeliPanelWindowTest : public PanelWindowBed {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartMatch());
        bed.On(0, [&] {
            GameObject* object = bed.client(0).Instantiate(
                AircraftTemplates::TemplateName(AircraftTemplates::kHelicopter), kHeliAt,
                Quaternion::identity, 0, {});
            ASSERT_NE(object, nullptr);
            heli = object->GetComponent<NetworkView>()->viewId();
        });
        ASSERT_TRUE(bed.StepUntil([&] { return Heli(0) != nullptr && Heli(1) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
    }

    // World i's started copy of the helicopter, or nullptr.
    HelicopterController* Heli(std::size_t i) {
        NetworkView* view = bed.client(i).FindView(heli);
        auto* copter = view != nullptr ? view->GetComponent<HelicopterController>() : nullptr;
        return copter != nullptr && copter->started() ? copter : nullptr;
    }
    GameObject& PanelButton(const char* name) { return Child(*Window().HeliControlsPanel, name); }

    std::int32_t heli = 0;
};

TEST_F(HeliPanelWindowTest, HoldingEngineUpWithTheMouseClimbsUntilLetGo) {
    const Vector3 zone = Heli(0)->transform().Find("EntryZone")->position();
    bed.On(0, [&] { bed.Ours(0)->transform().SetPosition(zone + Vector3(0, 0.1f, 0)); });
    ASSERT_NO_FATAL_FAILURE(ClickGetIn());
    ASSERT_TRUE(FramesUntil(
        [&] { return Window().HeliControlsPanel->activeInHierarchy() && Heli(1)->isBusyByPlayer; },
        60))
        << "the click seated us";
    auto* input = Window().HeliControlsPanel->GetComponent<HeliInputController>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->myHeli.Get(), Heli(0));
    Frames(5);
    EXPECT_EQ(Heli(0)->engineInput, 0.0f) << "nothing held";

    const float ground = Heli(0)->transform().position().y;
    const Vector2 up = WindowPoint(PanelButton(HeliPanelTemplate::kEngineUp));
    Mouse(up, true);
    Frames(44);
    window->SetKeepFrames(true);
    Frames(1);
    EXPECT_EQ(Heli(0)->engineInput, 1.0f) << "held, the engine climbs";
    const float climbed = Heli(0)->transform().position().y;
    EXPECT_GT(climbed, ground + 3.0f) << "the helicopter went up";
    Mouse(up, false);
    Frames(2);
    EXPECT_EQ(Heli(0)->engineInput, 0.0f) << "let go, it holds its height";
    const float held = Heli(0)->transform().position().y;
    Frames(10);
    EXPECT_NEAR(Heli(0)->transform().position().y, held, 0.3f) << "it hovers";
    ASSERT_TRUE(FramesUntil([&] { return Heli(1)->transform().position().y > ground + 3.0f; }, 60))
        << "the other client sees it climb";

    // The picture of the panel, taken while engine-up was held: every button
    // shown in its colour where it is.
    const std::shared_ptr<Texture2D> shot = Shot("heli_panel");
    ASSERT_NE(shot, nullptr);
    // The stick's area is see-through: shown where the pointer finds it.
    EXPECT_TRUE(PanelButton(HeliPanelTemplate::kStick).activeInHierarchy());
    WindowPoint(PanelButton(HeliPanelTemplate::kStick));
    ExpectShownInColour(
        *shot, *Window().HeliControlsPanel,
        {HeliPanelTemplate::kEngineDown, HeliPanelTemplate::kEngineUp, HeliPanelTemplate::kGetOut});
}

}  // namespace
}  // namespace sk

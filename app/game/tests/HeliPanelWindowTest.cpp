// Needs a display: runs under Xvfb (ctest label "display"). Flying a
// helicopter from the match screen's helicopter panel with the window's
// mouse: the GET IN button, then the engine-up button held down, then let
// go; the other client sees it climb. SKIRMISH_SHOTS_DIR keeps the picture of
// the panel for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/HeliPanelTemplate.h"
#include "hud/window/GameWindow.h"
#include "platform/device/InputState.h"
#include "platform/media/Texture2D.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/DesktopWindow.h"
#include "vehicles/helicopter/HeliInputController.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const Vector3 kHeliAt(6, 0.05f, 6);

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

class HeliPanelWindowTest : public ::testing::Test {
protected:
    HeliPanelWindowTest() : bed(2) { PlayerViewScene::RegisterMapPart(); }

    void SetUp() override {
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.world(i).input().SetTouchSupported(false);
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        bed.On(0, [&] {
            GameObject* object = bed.client(0).Instantiate(
                AircraftTemplates::TemplateName(AircraftTemplates::kHelicopter), kHeliAt,
                Quaternion::identity, 0, {});
            ASSERT_NE(object, nullptr);
            heli = object->GetComponent<NetworkView>()->viewId();
        });
        ASSERT_TRUE(bed.StepUntil([&] { return Heli(0) != nullptr && Heli(1) != nullptr; }));
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.contentFolder = SK_TEST_CONTENT_DIR;
        std::string why;
        window = DesktopWindow::Open(bed.world(0), settings, why);
        ASSERT_NE(window, nullptr) << why;
        Frames(10);
    }

    GameWindow& Window() { return *GameWindow::instance.Get(bed.world(0)).Get(); }
    // World i's started copy of the helicopter, or nullptr.
    HelicopterController* Heli(std::size_t i) {
        NetworkView* view = bed.client(i).FindView(heli);
        auto* copter = view != nullptr ? view->GetComponent<HelicopterController>() : nullptr;
        return copter != nullptr && copter->started() ? copter : nullptr;
    }
    // Frames with the window's events handed on and its picture drawn.
    void Frames(int n) {
        for (int f = 0; f < n; ++f) {
            ASSERT_TRUE(window->PumpEvents());
            bed.Step();
            window->Present();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int f = 0; f < most; ++f) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
    // The window point (y from the top) of the centre of a widget of the
    // match screen, checked to be the widget the pointer finds there.
    Vector2 WindowPoint(GameObject& widget) {
        Vector2 point;
        bed.On(0, [&] {
            auto* rect = dynamic_cast<RectTransform*>(&widget.transform());
            ASSERT_NE(rect, nullptr);
            const auto corners = rect->worldCorners();
            point = Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
            GameObject* hit = EventSystem::current().Raycast(point);
            ASSERT_TRUE(hit != nullptr && hit->transform().IsChildOf(widget.transform()))
                << widget.name() << " is covered by " << (hit ? hit->name() : "nothing");
        });
        return Vector2(point.x, static_cast<float>(kHeight) - point.y);
    }
    GameObject& PanelButton(const char* name) {
        Transform* found = Window().HeliControlsPanel->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    void Mouse(Vector2 at, bool down) {
        ASSERT_TRUE(window->PushMouseButton(static_cast<int>(at.x), static_cast<int>(at.y), down));
    }

    testing::VehicleBed bed;
    std::int32_t heli = 0;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(HeliPanelWindowTest, HoldingEngineUpWithTheMouseClimbsUntilLetGo) {
    const Vector3 zone = Heli(0)->transform().Find("EntryZone")->position();
    bed.On(0, [&] { bed.Ours(0)->transform().SetPosition(zone + Vector3(0, 0.1f, 0)); });
    ASSERT_TRUE(FramesUntil([&] { return Window().getInCarButton->activeInHierarchy(); }, 60));
    const Vector2 getIn = WindowPoint(*Window().getInCarButton);
    Mouse(getIn, true);
    Frames(1);
    Mouse(getIn, false);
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
    const std::shared_ptr<Texture2D> shot = window->lastFrame();
    ASSERT_NE(shot, nullptr);
    if (const char* dir = std::getenv("SKIRMISH_SHOTS_DIR"); dir != nullptr && *dir != '\0') {
        const std::vector<std::uint8_t> png = shot->EncodeToPNG();
        std::ofstream out(std::filesystem::path(dir) / "heli_panel.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    // The stick's area is see-through: shown where the pointer finds it.
    EXPECT_TRUE(PanelButton(HeliPanelTemplate::kStick).activeInHierarchy());
    WindowPoint(PanelButton(HeliPanelTemplate::kStick));
    for (const char* name : {HeliPanelTemplate::kEngineDown, HeliPanelTemplate::kEngineUp,
                             HeliPanelTemplate::kGetOut}) {
        GameObject& button = PanelButton(name);
        EXPECT_TRUE(button.activeInHierarchy()) << name;
        // Off the label, in the button's face (the picture counts rows from the bottom).
        const Vector2 at = WindowPoint(button);
        const Color got =
            shot->GetPixel(static_cast<int>(at.x) - 45, kHeight - static_cast<int>(at.y) - 22);
        Color want = Color::white;
        bed.On(0, [&] { want = button.GetComponent<Button>()->targetGraphic()->color(); });
        EXPECT_TRUE(Near(got, want, 0.08f))
            << name << ": " << got.r << " " << got.g << " " << got.b;
    }
}

}  // namespace
}  // namespace sk

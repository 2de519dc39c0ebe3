// Getting into and out of a helicopter, a plane and a horse from the match
// screen: each kind's camera and panel, and the way back on foot.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "character/seats/CharacterSeat.h"
#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/HorseTemplates.h"
#include "hud/window/GameWindow.h"
#include "platform/device/InputState.h"
#include "platform/media/Camera.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Button.h"
#include "vehicles/helicopter/HeliInputController.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/horse/HorseController.h"
#include "vehicles/horse/HorseInputController.h"
#include "vehicles/plane/PlaneController.h"
#include "vehicles/plane/PlaneInputController.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// Fixture with two clients in one match: client 0 spawns and wrecks the vehicles, client 1 rides
// them. A test calls Spawn, then GetIn, checks the camera and panel of that kind, and ends with
// ExpectOnFoot. State is read straight from the world's objects, while code that acts as a client
// runs inside bed.On for that client.
class AircraftAndHorseSwitcherTest : public ::testing::Test {
protected:
    AircraftAndHorseSwitcherTest() : bed(2) {
        PlayerViewScene::RegisterMapPart();
        for (std::size_t i = 0; i < bed.size(); ++i) {
            bed.world(i).input().SetScreen(1280, 720, 96);
            bed.world(i).input().SetTouchSupported(false);
        }
    }

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        // Client 0 lands at x = -8 and client 1 at x = -4, both at z = -10, so client 1 starts
        // more than ten units from every spot the tests spawn at and no get-in button is due
        // before GetIn moves it.
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.On(i, [&] {
                bed.Ours(i)->transform().SetPosition(
                    Vector3(-8.0f + 4.0f * static_cast<float>(i), 0.1f, -10.0f));
            });
        bed.Step(20);
    }

    // Client 0 instantiates the vehicle, and the returned view id names it on both clients. The id
    // stays 0 when nothing was created. The wait uses EXPECT because ASSERT's bare return does not
    // compile in a function that returns a value.
    std::int32_t Spawn(const std::string& templateName, Vector3 at) {
        std::int32_t id = 0;
        bed.On(0, [&] {
            GameObject* object =
                bed.client(0).Instantiate(templateName, at, Quaternion::identity, 0, {});
            if (object != nullptr)
                id = object->GetComponent<NetworkView>()->viewId();
        });
        EXPECT_TRUE(bed.StepUntil([&] {
            // A view alone is not enough: the vehicle must also have started on each client, so
            // the tests can dereference V(i, id) right after Spawn.
            for (std::size_t i = 0; i < bed.size(); ++i) {
                NetworkView* v = bed.client(i).FindView(id);
                if (v == nullptr || !v->GetComponent<Vehicle>()->started())
                    return false;
            }
            return true;
        }));
        return id;
    }
    // Null once client i no longer has the view, so a test may dereference the result only while
    // the vehicle still exists there.
    Vehicle* V(std::size_t i, std::int32_t id) {
        NetworkView* v = bed.client(i).FindView(id);
        return v != nullptr ? v->GetComponent<Vehicle>() : nullptr;
    }
    CarOrPlayerSwitcher& Switcher(std::size_t i) {
        return *CarOrPlayerSwitcher::instance.Get(bed.world(i)).Get();
    }
    GameWindow& Window(std::size_t i) { return *GameWindow::instance.Get(bed.world(i)).Get(); }
    // An empty handle counts as not shown, and so does an object that is active itself under a
    // hidden parent.
    static bool Shown(const Handle<GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // Invokes onClick directly, with no pointer or raycast involved, so the check that the button
    // is shown is what keeps a test from pressing one the player could not see. A failed ASSERT
    // leaves only this helper; the test itself goes on.
    void Press(std::size_t i, GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is not shown";
        bed.On(i, [&] { button->GetComponent<Button>()->onClick.Invoke(); });
    }
    // Null when the panel has no such child, which Press then reports as a failure.
    GameObject* GetOutButton(GameObject& panel) {
        Transform* found = panel.transform().Find("GetOutCarButton");
        return found != nullptr ? &found->gameObject() : nullptr;
    }
    // Client 1 walks into the vehicle's entry zone and presses GET IN.
    void GetIn(std::int32_t id) {
        const Vector3 zone = V(1, id)->transform().Find("EntryZone")->position();
        bed.On(1, [&] { bed.Ours(1)->transform().SetPosition(zone + Vector3(0, 0.1f, 0)); });
        ASSERT_TRUE(bed.StepUntil([&] { return Shown(Window(1).getInCarButton); }, 30));
        Press(1, Window(1).getInCarButton.Get());
        // Being seated is not enough to go on: client 0 must see the vehicle as busy, and client 1
        // must own its copy, since the tests steer from client 1 next.
        ASSERT_TRUE(
            bed.StepUntil([&] { return V(0, id)->isBusyByPlayer && V(1, id)->IsMine(); }, 60));
    }
    // Client 1 is on foot again, in first person, with no vehicle camera on.
    void ExpectOnFoot() {
        CarOrPlayerSwitcher& s = Switcher(1);
        EXPECT_TRUE(s.IsCurrentCamera(s.fpsCamera.Get()));
        EXPECT_FALSE(s.carCamera->enabled());
        EXPECT_FALSE(s.heliCamera->enabled());
        EXPECT_FALSE(s.horseCamera->enabled());
        EXPECT_TRUE(Shown(Window(1).PlayerControlsPanel));
        for (const Handle<GameObject>* panel :
             {&Window(1).HeliControlsPanel, &Window(1).PlaneControlsPanel,
              &Window(1).HorseControlsPanel})
            EXPECT_FALSE(Shown(*panel));
        // The view must hang under our own character again; a camera left on a helicopter's pivot
        // or following a horse fails here even if the enabled flags are right.
        bed.On(1, [&] {
            EXPECT_TRUE(Camera::main()->transform().IsChildOf(bed.Ours(1)->transform()));
        });
    }

    VehicleBed bed;
};

TEST_F(AircraftAndHorseSwitcherTest, TheHelicoptersCameraRidesOnItsPivotAndItsPanelFliesIt) {
    const std::int32_t heli = Spawn(AircraftTemplates::TemplateName("helicopter"), {6, 0.05f, 6});
    GetIn(heli);
    CarOrPlayerSwitcher& s = Switcher(1);
    // The cast is to a reference, so a template that built another kind of vehicle throws here
    // instead of giving a null pointer.
    auto& copter = dynamic_cast<HelicopterController&>(*V(1, heli));
    EXPECT_TRUE(s.heliCamera->enabled());
    EXPECT_TRUE(s.IsCurrentCamera(s.heliCamera.Get()));
    EXPECT_FALSE(s.carCamera->enabled());
    EXPECT_FALSE(s.fpsCamera->enabled());
    // The helicopter's view is a direct child of its pivot. That is why a wreck matters to it:
    // destroying the helicopter would take a camera still parented there along.
    bed.On(1, [&] { EXPECT_EQ(Camera::main()->transform().parent(), copter.GetCameraPivot()); });
    ASSERT_TRUE(Shown(Window(1).HeliControlsPanel));
    EXPECT_FALSE(Shown(Window(1).CarControlsPanel));
    EXPECT_FALSE(Shown(Window(1).crosshair));

    auto* panel = Window(1).HeliControlsPanel->GetComponent<HeliInputController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->myHeli.Get(), &copter);
    // The height is taken before the engine button goes down; 30 steps held must then lift the
    // helicopter by more than 3 units. The button is released before getting out, so no input
    // stays held.
    const float y = copter.transform().position().y;
    bed.On(1, [&] { panel->OnEngineUpBtnDown(); });
    bed.Step(30);
    bed.On(1, [&] { panel->OnEngineUpBtnUp(); });
    EXPECT_GT(copter.transform().position().y, y + 3.0f) << "the panel's engine button climbs";

    Press(1, GetOutButton(*Window(1).HeliControlsPanel));
    bed.Step(2);
    ExpectOnFoot();
}

TEST_F(AircraftAndHorseSwitcherTest, AWreckedHelicopterPutsItsPilotOutAndKeepsTheMainCamera) {
    const std::int32_t heli = Spawn(AircraftTemplates::TemplateName("helicopter"), {6, 0.05f, 6});
    GetIn(heli);
    // The damage is dealt on client 0 in its own player's name, so client 1, the pilot, learns of
    // the wreck over the network.
    bed.On(0, [&] { V(0, heli)->damageReciver->Damage(10000.0f, bed.Ours(0)->GetViewId()); });
    // Waits until client 1 has lost the view altogether, not just until the wreck, because the
    // main camera is at risk only when the object is removed.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).FindView(heli) == nullptr; }, 200));
    bed.Step(2);
    bed.On(1, [&] { ASSERT_NE(Camera::main(), nullptr) << "the main camera outlived the wreck"; });
    ExpectOnFoot();
}

TEST_F(AircraftAndHorseSwitcherTest,
       ThePlanesPilotLooksThroughTheChaseCameraWithThePlanesSettings) {
    const std::int32_t plane = Spawn(AircraftTemplates::TemplateName("plane"), {0, 0.05f, 8});
    GetIn(plane);
    CarOrPlayerSwitcher& s = Switcher(1);
    const auto& p = dynamic_cast<PlaneController&>(*V(1, plane));
    EXPECT_TRUE(s.carCamera->enabled());
    EXPECT_TRUE(s.IsCurrentCamera(s.carCamera.Get()));
    // The chase camera is shared with cars, so being enabled proves little; its distance must
    // equal the one in this plane's own follow settings.
    EXPECT_EQ(s.carCamera->camParams.diastance, p.camFollowSettings.diastance);
    EXPECT_FALSE(s.heliCamera->enabled());
    ASSERT_TRUE(Shown(Window(1).PlaneControlsPanel));
    // The plane panel's field is also called myHeli; here it must point at the plane we sit in.
    EXPECT_EQ(Window(1).PlaneControlsPanel->GetComponent<PlaneInputController>()->myHeli.Get(), &p);
    Press(1, GetOutButton(*Window(1).PlaneControlsPanel));
    bed.Step(2);
    ExpectOnFoot();
}

TEST_F(AircraftAndHorseSwitcherTest, TheHorsesCameraFollowsItAndItsPanelRidesIt) {
    const std::int32_t horse = Spawn(HorseTemplates::TemplateName("horse_white"), {0, 0.05f, 0});
    GetIn(horse);
    CarOrPlayerSwitcher& s = Switcher(1);
    auto& h = dynamic_cast<HorseController&>(*V(1, horse));
    EXPECT_TRUE(s.horseCamera->enabled());
    EXPECT_TRUE(s.IsCurrentCamera(s.horseCamera.Get()));
    EXPECT_EQ(s.horseCamera->followTarget.Get(), &h.transform());
    ASSERT_TRUE(Shown(Window(1).HorseControlsPanel));
    auto* panel = Window(1).HorseControlsPanel->GetComponent<HorseInputController>();
    ASSERT_EQ(panel->myHorse.Get(), &h);
    // The other kinds' panels, shown over a horse, do nothing.
    GameObject& heliPanel = *Window(1).HeliControlsPanel;
    // The panel is forced on by hand. With myHeli empty, the engine, stick and shoot handlers must
    // all return without touching a vehicle. It is hidden again at the end because ExpectOnFoot
    // later requires that panel to be off.
    bed.On(1, [&] {
        heliPanel.SetActive(true);
        auto* heli = heliPanel.GetComponent<HeliInputController>();
        EXPECT_FALSE(heli->myHeli);
        heli->OnEngineUpBtnDown();
        heli->SetMoveInput(Vector2(1, 1));
        heli->ShootBtnDown();
        heliPanel.SetActive(false);
    });

    // Start is a copy of the position, so it stays put while the horse moves; 20 steps of held
    // acceleration must carry it more than 4 units.
    const Vector3 start = h.transform().position();
    bed.On(1, [&] { panel->OnAccelDown(); });
    bed.Step(20);
    bed.On(1, [&] { panel->OnAccelUp(); });
    EXPECT_GT(Vector3::Distance(h.transform().position(), start), 4.0f) << "the panel rode it";
    bed.On(1, [&] {
        const Vector3 toCamera = Camera::main()->transform().position() - h.transform().position();
        // A negative dot product puts the camera behind: for a horse at the origin facing +z and a
        // camera at (0, 2, -5), it is -5.
        EXPECT_LT(Vector3::Dot(toCamera, h.transform().forward()), 0.0f) << "behind the horse";
        EXPECT_GT(toCamera.y, 1.0f);
    });
    // Client 0's copy trails the rider's, so it gets up to 60 steps to come within 0.2 units.
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            return Vector3::Distance(V(0, horse)->transform().position(),
                                     h.transform().position()) < 0.2f;
        },
        60))
        << "B sees the horse where A rode it";

    Press(1, GetOutButton(*Window(1).HorseControlsPanel));
    bed.Step(2);
    ExpectOnFoot();
}

}  // namespace
}  // namespace sk

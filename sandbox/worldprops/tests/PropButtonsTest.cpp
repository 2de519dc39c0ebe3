// The match window's buttons for the trigger props, driven through the
// sandbox screen's own controls in a room of two players.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "character/cameras/PlayerCameraController.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "sandbox/testing/SandboxBed.h"
#include "sandbox/worldprops/BombTrigger.h"
#include "sandbox/worldprops/CameraTrigger.h"
#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/ElevatorTrigger.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/TVTrigger.h"
#include "sandbox/worldprops/TextureChangerTrigger.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {
namespace {

// Name under which the last test registers BuildWall; the spawn call looks the wall up by the same
// string.
constexpr const char* kWall = "TestButtonWall";

// Builds a wall that repaints itself: the trigger's target is the renderer on its own object. The
// builder creates fresh material and texture objects on each call, so worlds can be compared by
// texture name but not by pointer. The order of the names matters: one press moves from index 0,
// "plain", to index 1, "brick".
void BuildWall(GameObject& root) {
    root.AddComponent<NetworkView>();
    MeshRenderer& wall = root.AddComponent<MeshRenderer>();
    wall.SetSharedMaterial(std::make_shared<Material>());
    auto& changer = root.AddComponent<TextureChangerTrigger>();
    changer.targetRenderers = {&wall};
    for (const char* name : {"plain", "brick", "stone"})
        changer.textures.push_back(std::make_shared<Texture2D>(name));
}

// One set of props in each world, as a map scene would carry them; each
// world's own character and its copy of the other player's.
struct Props {
    Door* door = nullptr;
    ElevatorTrigger* lift = nullptr;
    TVTrigger* tv = nullptr;
    LampTrigger* lamp = nullptr;
    BombTrigger* bomb = nullptr;
    CameraTrigger* camera = nullptr;
    Collider* ours = nullptr;
    Collider* theirs = nullptr;
};

// Drives the props by calling their trigger handlers directly, so no character has to walk
// anywhere, and then checks the window's controls. The props are built locally in both worlds and
// are not spawned through the room, which is why a change to one world's door is not expected in
// the other. Only the texture wall of the last test is a room object.
class PropButtonsTest : public ::testing::Test {
protected:
    // EXPECT stands here because the ASSERT macros return from the function, which a constructor
    // does not allow. The closing step gives the new components a frame before a test touches
    // them.
    PropButtonsTest() : bed(2) {
        EXPECT_TRUE(bed.Start());
        for (std::size_t i = 0; i < 2; ++i)
            bed.On(i, [&, i] { Build(props[i], i); });
        bed.Step();
    }

    // Has to run inside bed.On for world i, so that the objects are created there. Index 1 - i
    // names the other player: in world 0, `ours` is player 0's own character and `theirs` is that
    // world's copy of player 1.
    void Build(Props& p, std::size_t i) {
        GameObject& doorObject = GameObject::Create("Door");
        GameObject& pivot = GameObject::Create("Pivot");
        pivot.transform().SetParent(&doorObject.transform(), false);
        p.door = &doorObject.AddComponent<Door>();
        p.door->doorPivot = &pivot.transform();
        p.lift = &GameObject::Create("Lift").AddComponent<ElevatorTrigger>();
        // Sets the top of the lift's travel 10 units up; the platform and the lower point stay
        // where Create puts them.
        GameObject& up = GameObject::Create("Up");
        up.transform().SetPosition(Vector3(0, 10, 0));
        p.lift->platform = &GameObject::Create("Platform").transform();
        p.lift->upPoint = &up.transform();
        p.lift->downPoint = &GameObject::Create("Down").transform();
        GameObject& tvObject = GameObject::Create("Tv");
        p.tv = &tvObject.AddComponent<TVTrigger>();
        p.tv->videoPlayer = &tvObject.AddComponent<VideoPlayer>();
        // Three channels are enough to tell wrapping from stopping: going back from 0 must give 2,
        // and forward from 2 must give 0.
        p.tv->channels = {VideoClip("a"), VideoClip("b"), VideoClip("c")};
        GameObject& lampObject = GameObject::Create("Lamp");
        p.lamp = &lampObject.AddComponent<LampTrigger>();
        Light& light = GameObject::Create("Bulb").AddComponent<Light>();
        // The lamp test reads this intensity and colour back from the slider and the picker, so
        // changing them here means changing them there.
        light.SetIntensity(2.5f);
        light.SetColor(Color(1, 0.5f, 0.25f));
        p.lamp->targetLight = &light;
        p.bomb = &GameObject::Create("Bomb").AddComponent<BombTrigger>();
        GameObject& eye = GameObject::Create("Eye");
        p.camera = &GameObject::Create("Camera").AddComponent<CameraTrigger>();
        p.camera->videoCamera = &eye.AddComponent<Camera>();
        // The eye starts inactive, so its active flag tells the camera test whether the prop's
        // view is being shown.
        eye.SetActive(false);
        p.ours = bed.Ours(i)->characterController.Get();
        p.theirs = bed.CopyOf(i, 1 - i)->characterController.Get();
    }

    // The window is looked up while world i is current, because Get takes no world. The reference
    // can then be used outside bed.On, but calls that act on the world still belong inside it.
    GameWindow& Window(std::size_t i) {
        GameWindow* window = nullptr;
        bed.On(i, [&] { window = GameWindow::Get(); });
        return *window;
    }
    // An empty handle counts as hidden, and so does a control whose own flag is on while a parent
    // panel is off.
    static bool Shown(const Handle<GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // Presses a control of world i's sandbox screen, found by its name.
    void Press(std::size_t i, const std::string& name) {
        // The click is invoked on the button itself without asking whether it is visible, so
        // visibility needs its own Shown check. A failed ASSERT in here leaves only the lambda:
        // the failure is recorded, but the calling test carries on.
        bed.On(i, [&] {
            GameObject* found = bed.world(i).Find(name);
            ASSERT_NE(found, nullptr) << name;
            Button* button = found->GetComponent<Button>();
            ASSERT_NE(button, nullptr) << name;
            button->onClick.Invoke();
        });
    }

    testing::SandboxBed bed;
    // Plain pointers into the bed's worlds; they own nothing and are good only while the objects
    // live.
    Props props[2];
};

// Walks down the priority of the shared button: door, then lift, then television. Each prop is
// made to leave before the next one is expected to answer.
TEST_F(PropButtonsTest, TheInteractButtonFollowsOurCharacterAndOpensOnlyOurDoor) {
    Props& p = props[0];
    GameWindow& w = Window(0);
    ASSERT_TRUE(w.universalInteractButton);
    // The other player's character at our door shows nothing here.
    bed.On(0, [&] { p.door->OnTriggerEnter(*p.theirs); });
    EXPECT_FALSE(Shown(w.universalInteractButton));
    bed.On(0, [&] {
        p.door->OnTriggerEnter(*p.ours);
        p.lift->OnTriggerEnter(*p.ours);
    });
    EXPECT_TRUE(Shown(w.universalInteractButton));
    // Leaving the lift hides the shared button though the door is remembered.
    bed.On(0, [&] { p.lift->OnTriggerExit(*p.ours); });
    EXPECT_FALSE(Shown(w.universalInteractButton));
    // Entering the lift again brings the button back with both props remembered, so the press
    // below has to choose between them.
    bed.On(0, [&] { p.lift->OnTriggerEnter(*p.ours); });
    Press(0, "UniversalInteractButton");
    EXPECT_TRUE(props[0].door->isOpen()) << "the door comes before the lift";
    EXPECT_FALSE(props[0].lift->isUp());
    // The door swings over several frames; thirty steps take it past the 45 degrees checked below.
    bed.Step(30);
    // Each client sees its own map: the other player's door stays shut.
    EXPECT_FALSE(props[1].door->isOpen());
    EXPECT_EQ(Quaternion::Angle(props[1].door->doorPivot->localRotation(), Quaternion::identity),
              0.0f);
    EXPECT_GT(Quaternion::Angle(props[0].door->doorPivot->localRotation(), Quaternion::identity),
              45.0f);
    EXPECT_FALSE(Shown(Window(1).universalInteractButton));
    // Without the door the lift answers (the door's leaving hid the button
    // until the lift is entered again), then the television.
    bed.On(0, [&] {
        p.door->OnTriggerExit(*p.ours);
        p.lift->OnTriggerEnter(*p.ours);
    });
    Press(0, "UniversalInteractButton");
    // No step has run since the press, so this reads the direction the lift was sent in, not its
    // arrival at the top.
    EXPECT_TRUE(p.lift->isUp());
    bed.On(0, [&] {
        p.lift->OnTriggerExit(*p.ours);
        p.tv->OnTriggerEnter(*p.ours);
        // The set must be on before the press, since a channel change is ignored while it is off.
        p.tv->TogglePower();
    });
    Press(0, "UniversalInteractButton");
    // For a television the shared button means the next channel: 0 becomes 1.
    EXPECT_EQ(p.tv->channel(), 1);
}

TEST_F(PropButtonsTest, TheTelevisionButtonsZapAndThePanelGoesWithTheSet) {
    Props& p = props[0];
    GameWindow& w = Window(0);
    bed.On(0, [&] { p.tv->OnTriggerEnter(*p.ours); });
    // Stepping matters here: the panel has to survive the window's own per-frame check, not just
    // appear on entry.
    bed.Step(3);
    EXPECT_TRUE(Shown(w.tvPanel)) << "the window's guard keeps it while the set is remembered";
    Press(0, "NextChannel");
    EXPECT_EQ(p.tv->channel(), 0) << "nothing while off";
    Press(0, "Power");
    EXPECT_TRUE(p.tv->isOn());
    Press(0, "PrevChannel");
    // Back from channel 0 wraps to the last of the three, and the next press wraps forward to 0
    // again.
    EXPECT_EQ(p.tv->channel(), 2);
    Press(0, "NextChannel");
    EXPECT_EQ(p.tv->channel(), 0);
    // Leaving forgets the set and its panel; the buttons then do nothing.
    bed.On(0, [&] { p.tv->OnTriggerExit(*p.ours); });
    bed.Step();
    EXPECT_FALSE(Shown(w.tvPanel));
    // Calls the handler directly, since the panel is gone. Were the set still remembered, the
    // channel would now be 1.
    bed.On(0, [&] { w.OnTVNext(); });
    EXPECT_EQ(p.tv->channel(), 0);
}

// The lamp and the bomb are remembered side by side, so leaving one must not clear the other.
TEST_F(PropButtonsTest, TheLampSettingsShowTheLightAndLeavingTheLampKeepsTheBomb) {
    Props& p = props[0];
    GameWindow& w = Window(0);
    bed.On(0, [&] {
        p.bomb->OnTriggerEnter(*p.ours);
        p.lamp->OnTriggerEnter(*p.ours);
    });
    EXPECT_TRUE(Shown(w.lampToggleButton));
    EXPECT_TRUE(Shown(w.lampSettingsButton));
    EXPECT_TRUE(Shown(w.bombButton));
    // The light starts enabled, so one press turns it off. The settings are then opened on a dark
    // lamp and must still show its intensity and colour.
    Press(0, "LampToggleButton");
    EXPECT_FALSE(p.lamp->targetLight->enabled());
    Press(0, "LampSettingsButton");
    ASSERT_TRUE(Shown(w.lampSettingsPanel));
    ASSERT_TRUE(w.lampIntensitySlider);
    EXPECT_FLOAT_EQ(w.lampIntensitySlider->value(), 2.5f) << "the slider shows the light";
    EXPECT_EQ(w.lampColorPicker->color(), Color(1, 0.5f, 0.25f));
    // Setting the slider's value reaches the light at once, with no step in between.
    bed.On(0, [&] { w.lampIntensitySlider->SetValue(6.0f); });
    EXPECT_FLOAT_EQ(p.lamp->targetLight->intensity(), 6.0f);
    // Leaving the lamp closes its buttons and panel, and forgets nothing else.
    bed.On(0, [&] { p.lamp->OnTriggerExit(*p.ours); });
    EXPECT_FALSE(Shown(w.lampToggleButton));
    EXPECT_FALSE(Shown(w.lampSettingsPanel));
    EXPECT_TRUE(Shown(w.bombButton));
    // Current() answers for the world that is active, hence the check inside bed.On.
    bed.On(0, [&] { EXPECT_EQ(TriggerPropTargets::Current().bomb(), p.bomb); });
    Press(0, "BombButton");
    EXPECT_TRUE(p.bomb->isArmed());
    // The bed runs 30 steps a second, so a timer of 3 would give 3 * 30 + 5 = 95 steps. The five
    // extra cover the fraction the cast cuts off and the frames the button needs to go.
    bed.Step(static_cast<int>(p.bomb->timer * 30) + 5);
    EXPECT_FALSE(Shown(w.bombButton)) << "the exploded bomb takes its button";
}

// Uses the other player's character on purpose: unlike the door, the camera prop answers to any
// character. Presses alternate between the prop's view and our own, so the third one leaves the
// prop's view on for the exit check.
TEST_F(PropButtonsTest, AnyCharacterShowsTheCameraButtonWhichSwitchesViewsBackAndForth) {
    Props& p = props[0];
    GameWindow& w = Window(0);
    bed.On(0, [&] { p.camera->OnTriggerEnter(*p.theirs); });
    EXPECT_TRUE(Shown(w.cameraInteractButton));
    Press(0, "CameraInteractButton");
    EXPECT_TRUE(p.camera->videoCamera->gameObject().activeSelf());
    bed.On(0, [&] {
        // The view is switched in two places, the eye's active flag and the controller's extra
        // camera, and both have to agree.
        EXPECT_EQ(PlayerCameraController::Get()->extraCamera.Get(), p.camera->videoCamera.Get());
    });
    Press(0, "CameraInteractButton");
    EXPECT_FALSE(p.camera->videoCamera->gameObject().activeSelf());
    // The button going while the camera is shown brings our own view back:
    // there would be no other way back.
    Press(0, "CameraInteractButton");
    ASSERT_TRUE(p.camera->videoCamera->gameObject().activeSelf());
    // The collider that entered is the one that leaves; our own character never touched this prop.
    bed.On(0, [&] { p.camera->OnTriggerExit(*p.theirs); });
    EXPECT_FALSE(Shown(w.cameraInteractButton));
    EXPECT_FALSE(p.camera->videoCamera->gameObject().activeSelf());
    bed.On(0, [&] { EXPECT_EQ(PlayerCameraController::Get()->extraCamera.Get(), nullptr); });
}

// Our death clears the door, lamp, bomb and camera but keeps the texture changer, whose button
// must still work afterwards.
TEST_F(PropButtonsTest, OurDeathForgetsThePropsButTheTextureButton) {
    NetworkView* wall = nullptr;
    // The registration outlives a single test, so a repeated run in the same process must not add
    // the builder a second time.
    if (!TemplateLibrary::HasRegisteredBuilder(kWall))
        TemplateLibrary::RegisterBuilder(kWall, &BuildWall);
    wall = bed.Spawn(0, kWall);
    ASSERT_NE(wall, nullptr);
    // The id is the same on both clients, while the pointer from Spawn belongs to world 0; later
    // lookups therefore go through bed.View.
    const std::int32_t id = wall->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
    Props& p = props[0];
    GameWindow& w = Window(0);
    bed.On(0, [&] {
        p.door->OnTriggerEnter(*p.ours);
        p.lamp->OnTriggerEnter(*p.ours);
        p.bomb->OnTriggerEnter(*p.ours);
        p.camera->OnTriggerEnter(*p.ours);
        bed.View(0, id)->GetComponent<TextureChangerTrigger>()->OnTriggerEnter(*p.ours);
    });
    EXPECT_TRUE(Shown(w.textureButton));
    // The other player's death changes nothing here.
    ASSERT_TRUE(bed.Kill(1, 0));
    // Kill takes the player who dies first, so (1, 0) leaves our props remembered and (0, 1) below
    // clears them.
    EXPECT_TRUE(Shown(w.universalInteractButton));
    EXPECT_TRUE(Shown(w.bombButton));
    ASSERT_TRUE(bed.Kill(0, 1));
    bed.On(0, [&] {
        TriggerPropTargets& targets = TriggerPropTargets::Current();
        EXPECT_FALSE(targets.HasTarget());
        EXPECT_EQ(targets.lamp(), nullptr);
        EXPECT_EQ(targets.bomb(), nullptr);
        EXPECT_EQ(targets.camera(), nullptr);
        EXPECT_NE(targets.textureChanger(), nullptr);
    });
    // The loop covers the buttons of the four forgotten props; the television was never entered,
    // so its panel is not listed.
    for (const Handle<GameObject>* button :
         {&w.universalInteractButton, &w.lampToggleButton, &w.lampSettingsButton, &w.bombButton,
          &w.cameraInteractButton})
        EXPECT_FALSE(Shown(*button));
    ASSERT_TRUE(Shown(w.textureButton));
    // The kept texture button repaints the wall for everyone.
    Press(0, "PropTextureButton");
    // Gives the repaint time to cross the room to world 1.
    bed.Step(10);
    for (std::size_t i = 0; i < 2; ++i) {
        auto texture = bed.View(i, id)->GetComponent<MeshRenderer>()->material()->mainTexture();
        ASSERT_NE(texture, nullptr) << "world " << i;
        EXPECT_EQ(texture->name(), "brick") << "world " << i;
    }
}

}  // namespace
}  // namespace sk

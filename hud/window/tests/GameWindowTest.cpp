/*
 * Checks GameWindow against a small scene built anew for each test. A test creates panels, texts
 * and images, assigns them to the window's public handles, calls the window and reads back active
 * flags, texts, colours and positions. Handles a test leaves out stay empty, which the window has
 * to tolerate. Time passes only when the harness is stepped, so anything done by a per-frame
 * update or an animation needs a step before it is checked. The game mode and the remaining time
 * are set directly on the match controllers.
 */
#include "hud/window/GameWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/finaltables/ChickJumpFinalTable.h"
#include "hud/finaltables/FinalTable.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

// A window on a bare scene with a match controller, and the pieces each
// test sets.
class GameWindowTest : public ::testing::Test {
protected:
    // The scope is entered in the initialiser list, before the body creates any object, so the
    // canvas and both controllers are made with the harness world in place.
    GameWindowTest() : scope_(h_.world()) {
        canvas_ = &Canvas::Create("Canvas");
        GameObject::Create("MultiplayerController").AddComponent<MultiplayerController>();
        controller_ = &GameObject::Create("GameController").AddComponent<GameController>();
    }

    // The window wakes inside AddComponent, so handles a test assigns afterwards come too late for
    // anything read on waking. The crosshair test builds its window by hand for that reason.
    GameWindow& MakeWindow() {
        window_ = &GameObject::Create("GameWindow").AddComponent<GameWindow>();
        return *window_;
    }
    // With no parent given the panel hangs under the canvas. The RectTransform is added before
    // transform() is used, and the crosshair test relies on transform() being one when it casts
    // it. New panels start active, so tests that expect something to appear must hide it first.
    GameObject& Panel(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<RectTransform>();
        object.transform().SetParent(parent != nullptr ? parent : &canvas_->transform(), false);
        return object;
    }
    // A text inside a parent object of its own (a button, a chat row).
    Text& TextIn(const std::string& name) {
        GameObject& parent = Panel(name + "Row");
        GameObject& label = Panel(name, &parent.transform());
        return label.AddComponent<Text>();
    }
    // The window hides the whole button or chat row around a label, so the parent's flag is read
    // and not the label's own.
    static bool Shown(const Text& text) {
        return text.transform().parent()->gameObject().activeSelf();
    }

    // The harness must stay declared before the scope: members are constructed in declaration
    // order and scope_ takes its world from h_. Destruction runs in reverse, so the scope ends
    // while the harness still exists.
    testing::WorldHarness h_;
    World::Scope scope_;
    Canvas* canvas_ = nullptr;
    GameController* controller_ = nullptr;
    GameWindow* window_ = nullptr;
};

// The first half calls the window with no handle set and passes if nothing crashes. The second
// half sets four panels and checks that the same calls now reach them.
TEST_F(GameWindowTest, EveryOperationSkipsWhatIsNotSet) {
    GameWindow& window = MakeWindow();
    ASSERT_EQ(GameWindow::Get(), &window);
    window.OpenTeamSelection();
    window.CloseTeamSelection();
    window.HideConnectionPanel();
    window.HideWaitingPlayersPanel(0);
    window.SetThrowablesCounts(1, 2, 3, 4);
    window.SetAmmoCount(7);
    window.ShowChatLines({"a", "b"});
    window.ShowRoundMessage("ROUND");
    window.AddRecoilKick(Vector2(1, 1));
    window.SetAimOnEnemyColor();
    window.FlashSuppression();
    window.ShowFinalTable();
    window.HideFinalTable();
    window.ShowOnFootControls();
    window.SetAllInteractionTargetsNone();
    window.RefreshScores();
    window.OnNextWeapon(1);
    // Steps a few frames so that the per-frame update also runs with every handle empty.
    h_.StepFrames(3);

    GameObject& connection = Panel("Connection");
    GameObject& waiting = Panel("Waiting");
    GameObject& teams = Panel("Teams");
    GameObject& hud = Panel("MainUI");
    teams.SetActive(false);
    window.ConnectionPanel = &connection;
    window.WaitingOtherPlayersPanel = &waiting;
    window.teamSelectionPanel = &teams;
    window.MainUI = &hud;
    window.OpenTeamSelection();
    window.HideConnectionPanel();
    window.HideWaitingPlayersPanel(7);
    EXPECT_TRUE(teams.activeSelf());
    EXPECT_FALSE(connection.activeSelf());
    EXPECT_FALSE(waiting.activeSelf());
    // The HUD is hidden first so that the last check proves something: closing the team selection
    // has to bring it back.
    window.SetMainUIVisible(false);
    window.CloseTeamSelection();
    EXPECT_FALSE(teams.activeSelf());
    EXPECT_TRUE(hud.activeSelf());
}

TEST_F(GameWindowTest, TheTimerCountsDownOrUpByModeInMinutesAndSeconds) {
    GameWindow& window = MakeWindow();
    Text& timer = TextIn("Timer");
    window.timelLabel = &timer;
    struct Case {
        GameMode mode;
        double left;
        const char* shown;
    };
    // For the first row, 3725 s is 1 h 2 min 5 s, and only 02:05 is shown. 59.9996 rounds to
    // 60.000 and so reaches 01:00, while 59.4 stays 59.400 and its fraction is cut, giving 00:59.
    // Time below zero is held at 00:00.
    const Case cases[] = {
        {GameMode::TeamFight, 3725.0, "02:05"},  // hours are not shown
        {GameMode::PvP, 59.9996, "01:00"},       // rounded to the millisecond
        {GameMode::PvP, 59.4, "00:59"},
        {GameMode::PvP, -3.0, "00:00"},
        {GameMode::ZombieKill, 0.0, "00:00"},  // no clock: always its initial 0
        {GameMode::BattleRoyalePvP, 0.0, "00:00"},
    };
    for (const Case& c : cases) {
        *MultiplayerController::gameType = c.mode;
        controller_->TimeUntilTheEndOfLevel = c.left;
        window.UpdateTimerText();
        EXPECT_EQ(timer.text(), c.shown) << GameModeName(c.mode) << " " << c.left;
    }
    // Counting up: the time since the map was loaded, whatever is left.
    *MultiplayerController::gameType = GameMode::Sandbox;
    // The 100 s left are there to be ignored: read as a countdown they would start at 01:40. The
    // 65.2 s stepped next give 1 min 5 s with the fraction cut.
    controller_->TimeUntilTheEndOfLevel = 100;
    h_.StepSeconds(65.2f);
    window.UpdateTimerText();
    EXPECT_EQ(timer.text(), "01:05");
}

TEST_F(GameWindowTest, TheTimerIsHiddenInZombieSurvival) {
    *MultiplayerController::gameType = GameMode::ZombieSurvival;
    GameWindow& window = MakeWindow();
    Text& timer = TextIn("Timer");
    window.timelLabel = &timer;
    // The label is assigned after the window has woken, so a frame has to pass before the window
    // can hide it. Here the label's own object is checked, not its parent.
    h_.StepFrames(1);
    EXPECT_FALSE(timer.gameObject().activeSelf());
}

TEST_F(GameWindowTest, CountersShowTheirButtonsOnlyWhenNotZero) {
    GameWindow& window = MakeWindow();
    Text& grenades = TextIn("Grenades");
    Text& smoke = TextIn("Smoke");
    Text& molotov = TextIn("Molotov");
    Text& presents = TextIn("Presents");
    Text& ammo = TextIn("Ammo");
    window.grenadesCount = &grenades;
    window.smokeGrenadesCount = &smoke;
    window.molotovGrenadesCount = &molotov;
    window.presentCount = &presents;
    window.ammoCount = &ammo;

    // The arguments are grenades, smoke, molotovs and presents, in that order. The second call
    // below turns grenades from 0 to 3 and smoke from 2 to 0, so a button is seen both appearing
    // and disappearing on the same window.
    window.SetThrowablesCounts(0, 2, 0, 0);
    EXPECT_FALSE(Shown(grenades));
    EXPECT_TRUE(Shown(smoke));
    EXPECT_EQ(smoke.text(), "2");
    EXPECT_FALSE(Shown(molotov));
    EXPECT_FALSE(Shown(presents));
    window.SetThrowablesCounts(3, 0, 1, 5);
    EXPECT_TRUE(Shown(grenades));
    EXPECT_EQ(grenades.text(), "3");
    EXPECT_FALSE(Shown(smoke));
    EXPECT_EQ(presents.text(), "5");
    window.SetAmmoCount(30);
    EXPECT_EQ(ammo.text(), "30");
}

TEST_F(GameWindowTest, ChatRowsShowTheLinesGivenAndHideTheRest) {
    GameWindow& window = MakeWindow();
    std::vector<Text*> lines;
    for (int i = 0; i < 5; ++i) {
        lines.push_back(&TextIn("Line" + std::to_string(i)));
        // Rows are added in order, so chatLines[i] is the text at lines[i] and the checks can use
        // the same index.
        window.chatLines.emplace_back(lines.back());
    }
    window.ShowChatLines({"one", "two"});
    EXPECT_EQ(lines[0]->text(), "one");
    EXPECT_EQ(lines[1]->text(), "two");
    EXPECT_TRUE(Shown(*lines[0]) && Shown(*lines[1]));
    // Rows beyond the two lines given are emptied as well as hidden, so no old text is left to
    // show up later.
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(Shown(*lines[i])) << i;
        EXPECT_EQ(lines[i]->text(), "");
    }
    // An empty line hides its own row without moving later ones up: "c" keeps the third row and
    // the second stays hidden. Packed rows would have shown the first two.
    window.ShowChatLines({"a", "", "c", "", ""});
    EXPECT_TRUE(Shown(*lines[0]));
    EXPECT_FALSE(Shown(*lines[1]));
    EXPECT_TRUE(Shown(*lines[2]));
}

TEST_F(GameWindowTest, TheCrosshairFollowsTheRecoilAndEasesBack) {
    GameObject& cross = Panel("Crosshair");
    auto& rect = dynamic_cast<RectTransform&>(cross.transform());
    rect.SetAnchoredPosition(Vector2(0, 10));
    GameObject& aim = Panel("Aim");
    Image& aimImage = aim.AddComponent<Image>();
    // The crosshair is known when the window wakes.
    GameObject& object = GameObject::Create("GameWindow");
    // The object is inactive while the component is added, which delays waking until the crosshair
    // handle is set. With an active object the rest position would be read before there was a
    // crosshair to read it from.
    object.SetActive(false);
    GameWindow& window = object.AddComponent<GameWindow>();
    window.crosshair = &cross;
    window.AimSprite = &aimImage;
    object.SetActive(true);
    ASSERT_EQ(window.crosshairRestPosition, Vector2(0, 10));

    // Off (the default): the crosshair stays at rest.
    window.AddRecoilKick(Vector2(0, 1));
    // Stepping frames gives the crosshair a chance to move, so staying at (0, 10) shows that the
    // kick has no effect while following is off.
    h_.StepFrames(3);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 10));

    window.FollowRecoilEnabled = true;
    window.AddRecoilKick(Vector2(0, 1));
    // The target is an offset from the rest position, not a screen position: a kick of 1 becomes
    // 15, and 10 + 15 gives the 25 the crosshair settles at below. One second is enough to ease to
    // within 0.05 of it.
    EXPECT_EQ(window.recoilTarget, Vector2(0, 15));
    h_.StepSeconds(1.0f);
    EXPECT_NEAR(rect.anchoredPosition().y, 25.0f, 0.05f);
    // A zero kick replaces the previous target instead of adding to it, so the offset returns to 0
    // and the crosshair to its rest height of 10.
    window.AddRecoilKick(Vector2());
    h_.StepSeconds(1.0f);
    EXPECT_NEAR(rect.anchoredPosition().y, 10.0f, 0.05f);

    window.SetAimOnEnemyColor();
    EXPECT_EQ(aimImage.color(), GameWindow::kAimOnEnemyColor);
    window.SetAimNormalColor();
    EXPECT_EQ(aimImage.color(), GameWindow::kAimNormalColor);
    window.SetCrosshairVisible(false);
    EXPECT_FALSE(cross.activeSelf());
}

TEST_F(GameWindowTest, ANearMissFadesTheOverlayInAndOutAndRestartsWithANewWhiz) {
    GameWindow& window = MakeWindow();
    Image& overlay = Panel("Suppression").AddComponent<Image>();
    // The overlay starts red and fully clear, so the later check on the red channel would catch a
    // fade that overwrote the whole colour.
    overlay.SetColor(Color(1, 0, 0, 0));
    AudioSource& source = Panel("Whiz").AddComponent<AudioSource>();
    window.suppressionOverlay = &overlay;
    window.suppressionAudioSource = &source;
    window.whizSounds = {AudioClip("whiz1", 0.3f), AudioClip("whiz2", 0.3f)};

    window.FlashSuppression();
    // By 0.2 s the fade-in has reached its peak. The next 0.5 s land inside the fade-out, where
    // the alpha must be below the peak but still above 0.2.
    h_.StepSeconds(0.2f);
    EXPECT_NEAR(overlay.color().a, GameWindow::kSuppressionAlpha, 0.02f);
    EXPECT_EQ(overlay.color().r, 1.0f);  // only the alpha is driven
    h_.StepSeconds(0.5f);
    const float fading = overlay.color().a;
    EXPECT_LT(fading, GameWindow::kSuppressionAlpha);
    EXPECT_GT(fading, 0.2f);
    // The second flash comes while the first is still fading, which is the case under test: it
    // must start over, not wait for the first or carry on from its alpha.
    window.FlashSuppression();
    h_.StepFrames(1);
    EXPECT_LT(overlay.color().a, 0.25f);  // in again from near zero
    // Two entries for two flashes: the second plays its sound even though it interrupts the first.
    EXPECT_EQ(source.playLog().size(), 2u);
    // Long enough for the restarted fade to finish, so the alpha must be exactly 0 with no
    // remainder.
    h_.StepSeconds(2.0f);
    EXPECT_EQ(overlay.color().a, 0.0f);
}

TEST_F(GameWindowTest, ForgettingTheTargetsHidesTheirButtonsButTheTextureAndTextOnes) {
    GameWindow& window = MakeWindow();
    std::vector<GameObject*> hidden;
    for (Handle<GameObject>* slot :
         {&window.universalInteractButton, &window.lampToggleButton, &window.lampSettingsButton,
          &window.lampSettingsPanel, &window.cameraInteractButton, &window.bombButton}) {
        // Each panel starts active and no prop was ever targeted, so the call must hide them
        // outright and not only when it finds a target to drop.
        GameObject& button = Panel("Button");
        *slot = &button;
        hidden.push_back(&button);
    }
    GameObject& texture = Panel("Texture");
    GameObject& text = Panel("TextProp");
    window.textureButton = &texture;
    window.textPropButton = &text;
    window.SetAllInteractionTargetsNone();
    for (GameObject* button : hidden)
        EXPECT_FALSE(button->activeSelf()) << button->name();
    // Both handles are set, so these two stay visible because the reset leaves them alone and not
    // because it had nothing to act on.
    EXPECT_TRUE(texture.activeSelf());
    EXPECT_TRUE(text.activeSelf());
}

TEST_F(GameWindowTest, APeriodEndInAModeWithoutATableOnlyHidesTheHud) {
    GameWindow& window = MakeWindow();
    GameObject& hud = Panel("MainUI");
    window.MainUI = &hud;
    for (GameMode mode : {GameMode::Duels, GameMode::ZombieSurvival, GameMode::BattleRoyalePvP,
                          GameMode::BattleRoyaleTeams}) {
        *MultiplayerController::gameType = mode;
        // No table is assigned, so the HUD is the one thing that can change. Each pass ends with
        // it visible again, which gives the next mode the same starting point.
        window.ShowFinalTable();
        EXPECT_FALSE(hud.activeSelf()) << GameModeName(mode);
        window.HideFinalTable();
        EXPECT_TRUE(hud.activeSelf());
    }
}

TEST_F(GameWindowTest, OnFootControlsComeBackWithTheCrosshair) {
    GameWindow& window = MakeWindow();
    GameObject& onFoot = Panel("PlayerControls");
    GameObject& car = Panel("Car");
    GameObject& heli = Panel("Heli");
    GameObject& getIn = Panel("GetIn");
    GameObject& cross = Panel("Crosshair");
    // Every panel starts in the opposite state to the one expected: these two hidden, the vehicle
    // panels and the get-in button visible. Each check therefore needs a real change.
    onFoot.SetActive(false);
    cross.SetActive(false);
    window.PlayerControlsPanel = &onFoot;
    window.CarControlsPanel = &car;
    window.HeliControlsPanel = &heli;
    window.getInCarButton = &getIn;
    window.crosshair = &cross;
    window.ShowOnFootControls();
    EXPECT_TRUE(onFoot.activeSelf());
    EXPECT_FALSE(car.activeSelf());
    EXPECT_FALSE(heli.activeSelf());
    EXPECT_FALSE(getIn.activeSelf());
    EXPECT_TRUE(cross.activeSelf());
}

// Getting in shows the kind's panel in place of the on-foot controls (a
// motorbike rides with the car's); the crosshair and the get-in button stay
// as the seat switcher left them, and getting out brings the on-foot ones back.
TEST_F(GameWindowTest, EachVehicleKindShowsItsPanelInPlaceOfTheOnFootControls) {
    GameWindow& window = MakeWindow();
    GameObject& onFoot = Panel("PlayerControls");
    GameObject& camera = Panel("CameraMode");
    GameObject& cross = Panel("Crosshair");
    GameObject& getIn = Panel("GetIn");
    GameObject& car = Panel("Car");
    GameObject& heli = Panel("Heli");
    GameObject& plane = Panel("Plane");
    GameObject& horse = Panel("Horse");
    window.PlayerControlsPanel = &onFoot;
    window.cameraModeBtn = &camera;
    window.crosshair = &cross;
    window.getInCarButton = &getIn;
    window.CarControlsPanel = &car;
    window.HeliControlsPanel = &heli;
    window.PlaneControlsPanel = &plane;
    window.HorseControlsPanel = &horse;
    struct Case {
        VehicleType kind;
        GameObject* shown;
    };
    // The motorbike row expects the car's panel. The last row casts 7, a value outside the listed
    // kinds: it has no panel, yet the on-foot controls must still go.
    const Case cases[] = {{VehicleType::Car, &car},     {VehicleType::Moto, &car},
                          {VehicleType::Heli, &heli},   {VehicleType::Plane, &plane},
                          {VehicleType::Horse, &horse}, {static_cast<VehicleType>(7), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        window.ShowOnFootControls();
        // ShowOnFootControls has just hidden this button, so it is switched on again to show that
        // ShowVehicleControls leaves it alone.
        getIn.SetActive(true);
        window.ShowVehicleControls(c.kind);
        // Exactly one panel may be active, the one named in the row. With a null entry no panel
        // matches, so all four must be hidden.
        for (GameObject* panel : {&car, &heli, &plane, &horse})
            EXPECT_EQ(panel->activeSelf(), panel == c.shown) << panel->name();
        EXPECT_FALSE(onFoot.activeSelf());
        EXPECT_FALSE(camera.activeSelf());
        EXPECT_TRUE(cross.activeSelf());
        EXPECT_TRUE(getIn.activeSelf());
        window.ShowOnFootControls();
        EXPECT_TRUE(onFoot.activeSelf());
        EXPECT_TRUE(camera.activeSelf());
        for (GameObject* panel : {&car, &heli, &plane, &horse})
            EXPECT_FALSE(panel->activeSelf()) << panel->name();
    }
}

// Under a table the controls stay hidden whatever the seat asks meanwhile
// (getting out of a wreck, a get-in zone); the last thing asked applies as
// the table goes, also when another part opened or closed the table.
TEST_F(GameWindowTest, TheControlsWaitUnderATableAndTakeTheLastSeatAskedWhenItGoes) {
    GameWindow& window = MakeWindow();
    GameObject& onFoot = Panel("PlayerControls");
    GameObject& car = Panel("Car");
    GameObject& getIn = Panel("GetIn");
    window.PlayerControlsPanel = &onFoot;
    window.CarControlsPanel = &car;
    window.getInCarButton = &getIn;
    GameObject& dm = Panel("DeathMatchFinalTable");
    // The tables are hidden before their components are added, so neither counts as open until the
    // test opens it.
    dm.SetActive(false);
    window.dmFinalTable = &dm.AddComponent<FinalTable>();
    GameObject& race = Panel("ChickJumpFinalTable");
    race.SetActive(false);
    window.chickJumpFinalTable = &race.AddComponent<ChickJumpFinalTable>();
    window.ShowOnFootControls();
    *MultiplayerController::gameType = GameMode::PvP;

    window.ShowFinalTableObject();
    EXPECT_FALSE(onFoot.activeSelf());
    // Both requests arrive while the table is up. They must not show anything yet, which the two
    // checks below confirm.
    window.ShowVehicleControls(VehicleType::Car);
    window.SetGetInCarButtonVisible(true);
    EXPECT_FALSE(car.activeSelf()) << "not over the table";
    EXPECT_FALSE(getIn.activeSelf());
    // On foot and then car are asked in turn, so the car must win when the table goes. The on-foot
    // request also withdraws the get-in button asked for above, which is why it stays hidden at
    // the end.
    window.ShowOnFootControls();
    window.ShowVehicleControls(VehicleType::Car);
    window.HideFinalTable();
    EXPECT_TRUE(car.activeSelf()) << "seated last";
    EXPECT_FALSE(onFoot.activeSelf());
    EXPECT_FALSE(getIn.activeSelf());

    // A table the window did not open covers them from the next frame.
    window.ShowOnFootControls();
    // The table is activated directly, without a call to the window. The window can only notice
    // this in its own update, so a frame is stepped after opening and again after closing.
    race.SetActive(true);
    h_.StepFrames(1);
    EXPECT_FALSE(onFoot.activeSelf());
    race.SetActive(false);
    h_.StepFrames(1);
    // The on-foot request made before this table opened comes back by itself, without being asked
    // again.
    EXPECT_TRUE(onFoot.activeSelf());
    EXPECT_FALSE(car.activeSelf());
}

TEST_F(GameWindowTest, ASecondWindowGivesWayAndTheSlotEmptiesWithTheFirst) {
    GameWindow& first = MakeWindow();
    GameObject::Create("Second").AddComponent<GameWindow>();
    // After a frame with both windows created, Get() must still return the first: a later window
    // does not take over the slot.
    h_.StepFrames(1);
    EXPECT_EQ(GameWindow::Get(), &first);
    Object::Destroy(&first.gameObject());
    // The slot is read after a frame has passed, so the destruction has been carried out. It must
    // then be null and not point at the destroyed window or fall to the second one.
    h_.StepFrames(1);
    EXPECT_EQ(GameWindow::Get(), nullptr);
}

}  // namespace
}  // namespace sk

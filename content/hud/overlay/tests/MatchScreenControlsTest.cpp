/*
 * Drives the small controls of the match screen: the HUD switch, the level strip, the weapon
 * button's grip, the respawn fade and the pause window's way to the save panel. Start builds a bed
 * and a running match, Find and Named fetch the widgets, and Click fires a button's handler. The
 * tests then read the widgets' state, stepping the bed where an effect takes time. Widget pointers
 * belong to the current bed, so a second Start makes the earlier ones useless.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "content/hud/overlay/HudOverlay.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/savedmaps/SavedMapsTemplates.h"
#include "hud/smallcontrols/AutoHideAfter.h"
#include "hud/smallcontrols/DraggableButtonOnPanel.h"
#include "hud/smallcontrols/PlayerLevelWidget.h"
#include "hud/smallcontrols/UITransparencyToggle.h"
#include "hud/window/RespawnFadePanel.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "sandbox/saving/SaveGamePanel.h"

namespace sk::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The cast drops any fraction, which loses less than one frame; the two added frames make up for
// it. 0.6 s is about 18 frames, so 20 are stepped.
int Frames(float seconds) {
    return static_cast<int>(seconds / kFrame) + 2;
}

class MatchScreenControlsTest : public ::testing::Test {
protected:
    void Start(GameMode mode, std::size_t players = 1) {
        // Sandbox rooms carry the save panel, as the game adds it.
        static std::once_flag once;
        // The registrations outlive a single bed while Start runs in each test, so they are made
        // once per process; a repeat would add the same map part again. They must come before
        // StartMatch, which builds the scene from the parts.
        std::call_once(once, [] {
            SavedMapsTemplates::Register();
            // The part is registered for all modes, so it looks at the game type when a scene is
            // built and leaves other rooms without a panel.
            MapSceneBuilder::AddPart("SavedMaps", [](World& world) {
                if (*MultiplayerController::gameType == GameMode::Sandbox)
                    SavedMapsTemplates::AddSavePanel(world);
            });
        });
        // The new bed is constructed before the assignment destroys the old one, so for a moment
        // both exist when a test calls Start twice.
        bed_ = std::make_unique<OverlayBed>(players);
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        bed_->Step(3);
    }
    // Searches inside world i and includes inactive objects, as many of these widgets start
    // hidden. Returns nullptr when there is none.
    template <class T>
    T* Find(std::size_t i = 0) {
        T* found = nullptr;
        bed_->On(i, [&] { found = Object::FindObjectOfType<T>(true); });
        return found;
    }
    // Returns the first match, hidden objects included, or nullptr; callers check the result
    // before using it.
    GameObject* Named(GameObject& root, const std::string& name) {
        for (Transform* t : root.GetComponentsInChildren<Transform>(true)) {
            if (t->gameObject().name() == name)
                return &t->gameObject();
        }
        return nullptr;
    }
    // Calls the handler directly in world 0, without a pointer or a look at interactable(), so a
    // test that cares must check that itself. The object must carry a Button.
    void Click(GameObject& object) {
        bed_->On(0, [&] { object.GetComponent<Button>()->onClick.Invoke(); });
    }
    std::unique_ptr<OverlayBed> bed_;
};

// The switch fades the whole HUD of the window (our bar, the weapon button,
// the window's own widgets) but itself; a passing notice tells which way,
// gone half a second later; a second press brings the HUD back.
TEST_F(MatchScreenControlsTest, TheTransparencySwitchFadesTheWindowsHudButItself) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::PvP));
    UITransparencyToggle* toggle = Find<UITransparencyToggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->gameObject().activeInHierarchy());
    GameWindow& window = bed_->window(0);
    EXPECT_EQ(toggle->uiRootContainer.Get(), &window.MainUI->transform());
    GameObject& bar = bed_->health(0).gameObject();
    GameObject* button = Named(toggle->gameObject(), "Button");
    GameObject* notice = Named(*window.MainUI, "HudTransparencyNotice");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(window.ammoCount);

    Click(*button);
    EXPECT_TRUE(toggle->isTransparent);
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(bar), 0.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(window.ammoCount->gameObject()), 0.0f);
    // The switch must keep its own alpha, or the player could not find it to bring the HUD back.
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*button), 1.0f);
    EXPECT_TRUE(CanvasGroup::InheritedInteractable(bar)) << "a see-through HUD still works";
    EXPECT_TRUE(notice->activeSelf());
    bed_->Step(Frames(AutoHideAfter::kDelay));
    EXPECT_FALSE(notice->activeSelf());

    Click(*button);
    EXPECT_FALSE(toggle->isTransparent);
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(bar), 1.0f);
    // The notice was hidden before this press, so being active now shows that the second press
    // raised it again.
    EXPECT_TRUE(notice->activeSelf());
}

// The level strip reads our level; the grip moves the weapon button with it.
TEST_F(MatchScreenControlsTest, TheLevelStripShowsAndTheGripMovesTheWeaponButton) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::PvP));
    PlayerLevelWidget* strip = Find<PlayerLevelWidget>();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->gameObject().activeInHierarchy());
    EXPECT_FALSE(strip->playerLevelLabel->text().empty());

    DraggableButtonOnPanel* grip = Find<DraggableButtonOnPanel>();
    ASSERT_NE(grip, nullptr);
    ASSERT_TRUE(grip->isActiveAndEnabled()) << "it found its buttons";
    auto* weapon = dynamic_cast<RectTransform*>(&bed_->weapons(0).transform());
    const Vector2 before = weapon->anchoredPosition();
    // The drag comes in screen pixels while anchoredPosition is in canvas units, hence the
    // division: at scale 2, 40 pixels would move the button by 20.
    const float scale = weapon->GetComponentInParent<Canvas>()->scaleFactor();
    PointerEventData drag;
    drag.delta = Vector2(40, -24);
    bed_->On(0, [&] { grip->OnDrag(drag); });
    const Vector2 moved = weapon->anchoredPosition() - before;
    EXPECT_NEAR(moved.x, 40 / scale, 0.01f);
    EXPECT_NEAR(moved.y, -24 / scale, 0.01f);
}

// Continue on the death screen plays the window's respawn fade: darker
// over 0.6 s, then gone 0.9 s later.
TEST_F(MatchScreenControlsTest, ContinuePlaysTheRespawnFade) {
    // The second player is needed as the attacker.
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::TeamFight, 2));
    RespawnFadePanel* fade = bed_->window(0).respawnPanel.Get();
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->gameObject().activeSelf());
    // Far more than a character's health, so a single hit kills.
    bed_->Hit(0, 1, 1000.0f);
    MyKillerWindow& screen = bed_->deathScreen(0);
    ASSERT_TRUE(bed_->StepUntil([&] { return screen.IsOpen(); }));
    // Continue is locked at first. Click would not notice that, so the test waits up to 150
    // frames, 5 s.
    ASSERT_TRUE(bed_->StepUntil([&] { return screen.continueBtn->interactable(); }, 150));
    Click(screen.continueBtn->gameObject());
    EXPECT_TRUE(fade->gameObject().activeSelf());
    // The spare frames run into the hold, where the alpha stays at its darkest, so a small
    // overshoot does no harm.
    bed_->Step(Frames(RespawnFadePanel::kFadeIn));
    EXPECT_NEAR(fade->fadeImg->color().a, RespawnFadePanel::kDarkAlpha, 0.05f);
    bed_->Step(Frames(RespawnFadePanel::kHold));
    EXPECT_FALSE(fade->gameObject().activeSelf());
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->Ours(0)->IsAlive(); }));
}

// In a sandbox the pause window opens the save panel and makes way for it;
// elsewhere it has no such button.
TEST_F(MatchScreenControlsTest, TheSandboxsPauseWindowOpensTheSavePanel) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::PvP));
    bed_->On(0, [&] { bed_->window(0).OnPause(); });
    GameObject* none = Named(bed_->pause(0).gameObject(), HudOverlay::kSaveMapButton);
    ASSERT_NE(none, nullptr);
    // Outside a sandbox the button exists but is inactive, so the test looks for a hidden object,
    // not a missing one.
    EXPECT_FALSE(none->activeSelf());

    // Replaces the bed, so `none` and the first match's widgets must not be used from here on.
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::Sandbox));
    SaveGamePanel* save = Find<SaveGamePanel>();
    ASSERT_NE(save, nullptr);
    PauseWindow& pause = bed_->pause(0);
    EXPECT_EQ(pause.saveGamePanel.Get(), &save->gameObject());
    bed_->On(0, [&] { bed_->window(0).OnPause(); });
    bed_->Step();
    GameObject* button = Named(pause.gameObject(), HudOverlay::kSaveMapButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeSelf());
    Click(*button);
    EXPECT_TRUE(save->gameObject().activeSelf());
    EXPECT_FALSE(pause.gameObject().activeSelf());
}

}  // namespace
}  // namespace sk::testing

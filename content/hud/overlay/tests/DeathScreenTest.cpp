/*
 * Takes the death screen of real match clients through death, countdown and return, with a
 * different mode or odd victim in each test. Start must come first in a test: it creates the bed
 * that the other helpers read. World 0 is the client whose screen opens; a second player, where
 * there is one, serves as killer or onlooker. Nothing moves unless the bed is stepped, so waits
 * are counted in steps and deaths are polled for until the screen reacts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/weapons/BaseWeaponScript.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "platform/engine/GameObject.h"

namespace sk::testing {
namespace {

// Seconds per step. Dividing a length by it gives steps, so 3 seconds is about 90; the cast to int
// drops any fraction, so waits that must pass the end add a few steps.
constexpr float kFrame = 1.0f / 30.0f;

class DeathScreenTest : public ::testing::Test {
protected:
    void Start(std::size_t players, GameMode mode, bool armed = false) {
        // Built here and not as a plain member, because the number of players and their arming
        // differ between tests.
        bed_ = std::make_unique<OverlayBed>(players, armed);
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        // Unarmed, the condition holds at once. Armed, it waits until our character has a weapon
        // in hand.
        ASSERT_TRUE(bed_->StepUntil([&] {
            return !armed || bed_->Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr;
        }));
        bed_->Step(5);
    }
    MyKillerWindow& screen(std::size_t i = 0) { return bed_->deathScreen(i); }
    bool Open(std::size_t i = 0) { return screen(i).IsOpen(); }
    bool HudShown(std::size_t i = 0) { return bed_->window(i).MainUI->activeSelf(); }
    bool CanContinue() { return screen().continueBtn->interactable(); }
    // A press on continue, as the button takes it.
    void PressContinue() {
        // A press while the button is blocked does nothing, as on the real screen.
        bed_->On(0, [&] {
            if (screen().continueBtn->IsInteractable())
                screen().continueBtn->onClick.Invoke();
        });
    }
    // The countdown texts written while it runs, in order.
    std::vector<std::string> CountdownTexts(int frames) {
        std::vector<std::string> seen;
        // Each text is read before the step, so the first one is not missed, and kept only when it
        // differs from the last: a tenth of a second lasts about three steps but is listed once.
        for (int f = 0; f < frames; ++f) {
            Text* counter = screen().counterText.Get();
            if (counter->gameObject().activeSelf() &&
                (seen.empty() || seen.back() != counter->text()))
                seen.push_back(counter->text());
            bed_->Step();
        }
        return seen;
    }

    std::unique_ptr<OverlayBed> bed_;
};

TEST_F(DeathScreenTest, ItNamesTheKillerAndItsWeaponAndContinueWaitsForTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(Start(2, GameMode::TeamFight, true));
    ASSERT_TRUE(bed_->Kill(0, 1));
    bed_->Step();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(HudShown()) << "the screen replaces the HUD";
    EXPECT_FALSE(Open(1)) << "only the victim's screen opens";
    EXPECT_EQ(screen().killerName->text(), "n1");
    // Read from world 0's copy of the killer, the one the victim's client can see.
    const BaseWeaponScript* gun = bed_->CopyOf(0, 1)->playerWeaponManager->CurrentWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(screen().killerWeaponIconContainer->activeSelf());
    EXPECT_EQ(screen().killerWeaponIcon->sprite(),
              const_cast<BaseWeaponScript*>(gun)->GetGunInfo()->gunIcon);
    EXPECT_FALSE(CanContinue());

    const std::vector<std::string> texts =
        CountdownTexts(static_cast<int>(MyKillerWindow::kCountdown / kFrame) + 5);
    // Counting from 3.0 in tenths gives about 30 texts; 20 leaves room for skipped ones.
    ASSERT_GE(texts.size(), 20u);
    EXPECT_EQ(texts.front(), "3.0");
    EXPECT_EQ(texts[1], "2.9");
    // Where the last step falls decides whether 0.0 is still written.
    EXPECT_TRUE(texts.back() == "0.1" || texts.back() == "0.0") << texts.back();
    EXPECT_FALSE(screen().counterText->gameObject().activeSelf());
    EXPECT_TRUE(CanContinue());
    // The end of the countdown only unlocks the button; here the respawn waits for the press.
    EXPECT_FALSE(bed_->Ours(0)->IsAlive());

    PressContinue();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(HudShown());
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->CopyOf(1, 0)->IsAlive(); }))
        << "back in the match on every client";
    EXPECT_TRUE(bed_->Ours(0)->IsAlive());
}

TEST_F(DeathScreenTest, DeathWithoutAKillerNamesAnUnknownEnemy) {
    ASSERT_NO_FATAL_FAILURE(Start(2, GameMode::PvP));
    // With -1 as the attacker the death has no killer to name, so the weapon icon and the opponent
    // button stay hidden too.
    bed_->Hit(0, -1, 1000.0f);
    ASSERT_TRUE(bed_->StepUntil([&] { return Open(); }));
    EXPECT_EQ(screen().killerName->text(), MyKillerWindow::kUnknownEnemy);
    EXPECT_FALSE(screen().killerWeaponIconContainer->activeSelf());
    EXPECT_FALSE(screen().cycleOpponentButton->gameObject().activeSelf());
}

TEST_F(DeathScreenTest, InABattleRoyaleContinueNeverOpens) {
    ASSERT_NO_FATAL_FAILURE(Start(1, GameMode::BattleRoyalePvP));
    // The lobby keeps our character from harm: its death is handed over as
    // the character reports it.
    bed_->On(0, [&] { screen().OnOurPlayerKilled(bed_->Ours(0)); });
    ASSERT_TRUE(Open());
    // Twice the countdown's length, so a countdown that was running would have ended by now.
    bed_->Step(static_cast<int>(MyKillerWindow::kCountdown / kFrame) * 2);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(CanContinue());
    EXPECT_FALSE(screen().counterText->gameObject().activeSelf());
}

TEST_F(DeathScreenTest, InDuelsTheCountdownContinuesByItself) {
    ASSERT_NO_FATAL_FAILURE(Start(2, GameMode::Duels));
    bed_->Hit(0, 1, 1000.0f);
    ASSERT_TRUE(bed_->StepUntil([&] { return Open(); }));
    // Nothing presses continue here, so the screen can only close by itself; the 10 extra steps
    // are slack.
    ASSERT_TRUE(bed_->StepUntil([&] { return !Open(); },
                                static_cast<int>(MyKillerWindow::kCountdown / kFrame) + 10));
    EXPECT_TRUE(HudShown());
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->Ours(0)->IsAlive(); }));
}

TEST_F(DeathScreenTest, ThePeriodEndClosesItAndRespawnsWithTheHudLeftToTheTable) {
    ASSERT_NO_FATAL_FAILURE(Start(2, GameMode::TeamFight));
    bed_->Hit(0, 1, 1000.0f);
    ASSERT_TRUE(bed_->StepUntil([&] { return Open(); }));
    // Both clients get the short period. The 60 steps allowed below are 2 seconds, less than the
    // countdown's 3, so it is the period's end that closes the screen.
    bed_->SetPeriodLength(0, 0.5);
    bed_->SetPeriodLength(1, 0.5);
    ASSERT_TRUE(bed_->StepUntil([&] { return !Open(); }, 60));
    // Unlike after continue, the HUD stays hidden once the screen has closed.
    EXPECT_FALSE(HudShown());
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->Ours(0)->IsAlive(); }));
}

TEST_F(DeathScreenTest, AVictimThatIsNotACharacterStillCountsDownAndContinues) {
    ASSERT_NO_FATAL_FAILURE(Start(1, GameMode::PvP));
    bed_->On(0, [&] {
        // A bare object with no character on it: the screen must log the error, name the unknown
        // enemy and still let the player go on.
        GameObject& stray = GameObject::Create("Stray");
        screen().OnOurPlayerKilled(&stray);
    });
    bool logged = false;
    // The whole log is searched, since other entries may come before or after this one; level and
    // text must both match.
    for (const LogEntry& entry : bed_->world(0).log().Entries())
        logged = logged ||
                 (entry.level == LogLevel::Error && entry.text == MyKillerWindow::kNotACharacter);
    EXPECT_TRUE(logged);
    EXPECT_TRUE(Open());
    EXPECT_EQ(screen().killerName->text(), MyKillerWindow::kUnknownEnemy);
    bed_->Step(static_cast<int>(MyKillerWindow::kCountdown / kFrame) + 3);
    EXPECT_TRUE(CanContinue());
    PressContinue();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(HudShown());
}

}  // namespace
}  // namespace sk::testing

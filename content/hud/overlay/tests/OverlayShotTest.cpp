// Needs a display: runs under Xvfb (ctest label "display"). The match screen
// of a team fight as the first client's player sees it: the HUD with a name
// tag, our health bar and a damage marker, the pause window, then the death
// screen; the small controls; the bodyguard picker open, then a bodyguard
// called; SKIRMISH_SHOTS_DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/creatures/CreatureTemplates.h"
#include "content/hud/overlay/HudOverlay.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "content/hud/social/SocialStyle.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ExperienceEvents.h"
#include "core/catalogue/ShopItem.h"
#include "hud/bodyguards/BodyguardsWidget.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/testing/WindowShotTest.h"
#include "vehicles/bodyguards/Bodyguard.h"

namespace sk {
namespace {

using testing::OverlayBed;
using testing::Picture;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Reference pixels from the canvas centre to the picture (scale 1).
int X(float x) {
    return static_cast<int>(kWidth / 2 + x);
}
int Y(float y) {
    return static_cast<int>(kHeight / 2 - y);
}

// Before the catalogues: they take the real bodyguard templates.
struct RealGuards {
    RealGuards() { CreatureTemplates::RegisterAll(); }
};

class OverlayShotTest : public testing::WindowShotTest {
protected:
    void Open() { WindowShotTest::Open(bed_.world(0), kWidth, kHeight); }
    // World 0 keeps the other character in sight.
    void Step() override {
        bed_.SeeEveryone(0);
        bed_.Step();
    }

    // A widget's centre in the picture (the canvas is at scale 1).
    static std::pair<int, int> CentreOf(const GameObject& object) {
        const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
        const std::array<Vector3, 4> c = rect->worldCorners();
        return {static_cast<int>((c[0].x + c[2].x) / 2),
                kHeight - static_cast<int>((c[0].y + c[2].y) / 2)};
    }

    RealGuards guards_;
    OverlayBed bed_{2, true};
};

TEST_F(OverlayShotTest, TheHudThePauseWindowAndTheDeathScreen) {
    ASSERT_TRUE(bed_.StartMatch(GameMode::TeamFight, MapID::Dust2));
    ASSERT_TRUE(bed_.StepUntil(
        [&] { return bed_.Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    // The other player stands 8 m ahead of our camera.
    Vector3 spot;
    bed_.On(0, [&] {
        const Camera* camera = bed_.tags(0).tagCamera.Get();
        ASSERT_NE(camera, nullptr);
        Vector3 ahead = camera->transform().forward();
        ahead.y = 0;
        spot = camera->transform().position() + ahead.normalized() * 8.0f;
    });
    bed_.On(1, [&] { bed_.Ours(1)->transform().SetPosition(spot); });
    ASSERT_NO_FATAL_FAILURE(Frames(15));
    // Hit: our bar loses a third and a marker points at the attacker.
    bed_.Hit(0, 1, 25.0f);
    ASSERT_TRUE(FramesUntil([&] { return !bed_.damageFx(0).markers.empty(); }, 60));
    ASSERT_NO_FATAL_FAILURE(Frames(2));

    const Picture hud = Take();
    hud.Keep("hud_name_tags_and_health");
    PlayerUIHUD* tag = bed_.TagOf(0, 1);
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(tag->gameObject().activeSelf());
    const Vector2 at = tag->rectTransform->anchoredPosition();
    // The tag's health line, just above the point it stands on.
    const int tagX = static_cast<int>(at.x);
    const int tagY = kHeight - static_cast<int>(at.y);
    // The line wears the tagged player's team colour.
    const Color line = tag->hpLine->color();
    EXPECT_GT(hud.Count(tagX - 55, tagY - 20, tagX + 55, tagY, line, 0.12f), 60)
        << "the name tag's health line at " << at.x << ", " << at.y;
    // Our own bar at the bottom: about two thirds filled.
    const float left = HudOverlay::kHealthBar.x - HudOverlay::kHealthSize.x / 2;
    const int top = Y(HudOverlay::kHealthBar.y + 6);
    const int bottom = Y(HudOverlay::kHealthBar.y - 6);
    EXPECT_GT(hud.Count(X(left + 4), top, X(left + 200), bottom, HudOverlay::kHealthColor, 0.12f),
              196 * 10)
        << "our bar's filled part";
    EXPECT_LT(hud.Count(X(left + 260), top, X(left + 356), bottom, HudOverlay::kHealthColor, 0.12f),
              20)
        << "our bar's lost part";
    // Fading over the scene behind it: reddish, whatever is left of its alpha.
    EXPECT_GT(hud.Count(X(-220), Y(220), X(220), Y(-220), HudOverlay::kMarkerColor, 0.3f), 150)
        << "the damage marker on the ring";

    // The pause button opens the pause window over the match.
    ASSERT_NO_FATAL_FAILURE(Click(X(-596), Y(318)));
    ASSERT_TRUE(FramesUntil([&] { return bed_.pause(0).gameObject().activeSelf(); }, 10));
    ASSERT_NO_FATAL_FAILURE(Frames(3));
    const Picture pause = Take();
    pause.Keep("pause_window");
    const Vector2 half = HudOverlay::kPausePanel * 0.5f;
    EXPECT_GT(pause.Count(X(-half.x + 4), Y(half.y - 4), X(-half.x + 40), Y(-half.y + 4),
                          HudOverlay::kPausePanelColor, 0.05f),
              30 * 500)
        << "the pause window's panel";
    // Resume, then our player dies: the death screen names the killer.
    ASSERT_NO_FATAL_FAILURE(Click(X(220), Y(-60)));
    ASSERT_TRUE(FramesUntil([&] { return !bed_.pause(0).gameObject().activeSelf(); }, 10));
    ASSERT_TRUE(bed_.Kill(0, 1));
    ASSERT_NO_FATAL_FAILURE(Frames(5));
    const Picture death = Take();
    death.Keep("death_screen");
    EXPECT_EQ(bed_.deathScreen(0).killerName->text(), "n1");
    const Vector2 panel = HudOverlay::kDeathPanel * 0.5f;
    EXPECT_GT(death.Count(X(-panel.x + 4), Y(panel.y - 4), X(-panel.x + 40), Y(-panel.y + 4),
                          HudOverlay::kDeathPanelColor, 0.05f),
              30 * 350)
        << "the death screen's panel";
    EXPECT_GT(death.Count(X(-200), Y(140), X(200), Y(96), HudOverlay::kKillerNameColor, 0.15f), 40)
        << "the killer's name";
    EXPECT_LT(death.Count(X(left + 4), top, X(left + 200), bottom, HudOverlay::kHealthColor, 0.12f),
              50)
        << "the HUD is gone";
}

// The small controls: the level strip part filled, the HUD switch and the
// weapon button's grip; the switch makes the HUD see-through but itself;
// continue after a death plays the respawn fade over the match.
TEST_F(OverlayShotTest, TheSmallControlsTheSeeThroughHudAndTheRespawnFade) {
    ASSERT_TRUE(bed_.StartMatch(GameMode::TeamFight, MapID::Dust2));
    ASSERT_TRUE(bed_.StepUntil(
        [&] { return bed_.Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Open());
    bed_.On(0, [&] { ExperienceEvents::AddExperience(25 - DataModel::GetLocalXp()); });
    ASSERT_NO_FATAL_FAILURE(Frames(10));

    const Picture controls = Take();
    controls.Keep("hud_small_controls");
    const Vector2 strip = HudOverlay::kLevelStrip;
    const float stripLeft = strip.x - HudOverlay::kLevelStripSize.x / 2;
    EXPECT_GT(controls.Count(X(stripLeft + 2), Y(strip.y + 3), X(stripLeft + 120), Y(strip.y - 3),
                             HudOverlay::kLevelColor, 0.1f),
              100 * 4)
        << "25 of 40 experience fills the strip's left part";
    EXPECT_LT(controls.Count(X(stripLeft + 150), Y(strip.y + 3), X(stripLeft + 218), Y(strip.y - 3),
                             HudOverlay::kLevelColor, 0.1f),
              10)
        << "and not its right part";
    const Vector2 toggle = HudOverlay::kTransparencyToggle;
    const auto switchPixels = [&](const Picture& shot) {
        return shot.Count(X(toggle.x - 28), Y(toggle.y + 12), X(toggle.x + 28), Y(toggle.y - 12),
                          social_style::kButton, 0.08f);
    };
    EXPECT_GT(switchPixels(controls), 400) << "the HUD switch";
    const float barLeft = HudOverlay::kHealthBar.x - HudOverlay::kHealthSize.x / 2;
    const auto barPixels = [&](const Picture& shot) {
        return shot.Count(X(barLeft + 4), Y(HudOverlay::kHealthBar.y + 6), X(barLeft + 300),
                          Y(HudOverlay::kHealthBar.y - 6), HudOverlay::kHealthColor, 0.12f);
    };
    EXPECT_GT(barPixels(controls), 2000);

    // The switch: the HUD goes see-through, the switch stays.
    ASSERT_NO_FATAL_FAILURE(Click(X(toggle.x), Y(toggle.y)));
    const Picture clear = Take();
    clear.Keep("hud_see_through");
    EXPECT_LT(barPixels(clear), 50) << "our bar is see-through";
    EXPECT_GT(switchPixels(clear), 400) << "the switch stays";
    ASSERT_NO_FATAL_FAILURE(Click(X(toggle.x), Y(toggle.y)));
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    EXPECT_GT(barPixels(Take()), 2000) << "and back";

    // Dead, then continue: the fade darkens the match for a moment.
    ASSERT_TRUE(bed_.Kill(0, 1));
    MyKillerWindow& screen = bed_.deathScreen(0);
    ASSERT_TRUE(FramesUntil([&] { return screen.continueBtn->interactable(); }, 150));
    const auto sky = [&](const Picture& shot) {
        float sum = 0;
        for (int x = 300; x < 980; x += 20)
            sum += shot.At(x, 250).b;
        return sum / 34;
    };
    const float before = sky(controls);
    ASSERT_NO_FATAL_FAILURE(Click(X(HudOverlay::kContinue.x), Y(HudOverlay::kContinue.y)));
    ASSERT_NO_FATAL_FAILURE(Frames(14));
    const Picture fade = Take();
    fade.Keep("respawn_fade");
    EXPECT_LT(sky(fade), before * 0.5f) << "the fade over the match";
    ASSERT_NO_FATAL_FAILURE(Frames(40));
    EXPECT_NEAR(sky(Take()), before, 0.1f) << "gone again";
}

// The bodyguard picker by clicks: the call button under the weapon button
// opens the owned bodyguards beside it; a click on one calls it beside us
// (seen by the other client too) and its icon with the dismiss button takes
// the call button's place.
TEST_F(OverlayShotTest, TheBodyguardPickerOpenAndABodyguardCalled) {
    bed_.On(0, [] {
        const DataModel& catalogue = *(*DataModel::instance).Get();
        for (const char* id : {"guard_rooster", "guard_robot"})
            catalogue.GetBodyguardTemplate(id)->GetComponent<ShopItem>()->SetOwned(true);
    });
    ASSERT_TRUE(bed_.StartMatch(GameMode::TeamFight, MapID::Dust2));
    ASSERT_TRUE(bed_.StepUntil(
        [&] { return bed_.Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    BodyguardsWidget* picker = nullptr;
    bed_.On(0, [&] { picker = Object::FindObjectOfType<BodyguardsWidget>(true); });
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->buttons().size(), 2u);

    const Vector2 call = HudOverlay::kBodyguardButton;
    const auto callPixels = [&](const Picture& shot) {
        return shot.Count(X(call.x - 60), Y(call.y + 16), X(call.x + 60), Y(call.y - 16),
                          social_style::kButton, 0.08f);
    };
    // An entry shows its bodyguard's icon (a picture on a clear ground), so
    // the entries are found as what they change in the picture: where `shot`
    // differs from `before` and, when given, still looks as in `same`.
    const Vector2 half = HudOverlay::kBodyguardEntrySize * 0.5f;
    const auto changed = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f;
    };
    const auto entryPixels = [&](std::pair<int, int> centre, const Picture& before,
                                 const Picture& shot, const Picture* same) {
        const auto [cx, cy] = centre;
        int n = 0;
        for (int y = cy - static_cast<int>(half.y); y < cy + static_cast<int>(half.y); ++y)
            for (int x = cx - static_cast<int>(half.x); x < cx + static_cast<int>(half.x); ++x)
                n += changed(shot.At(x, y), before.At(x, y)) &&
                             (same == nullptr || !changed(shot.At(x, y), same->At(x, y)))
                         ? 1
                         : 0;
        return n;
    };
    const Picture closed = Take();
    EXPECT_GT(callPixels(closed), 100 * 24) << "the call button under the weapon button";
    EXPECT_FALSE(picker->scroll->activeInHierarchy()) << "the picker starts closed";

    ASSERT_NO_FATAL_FAILURE(Click(X(call.x), Y(call.y)));
    ASSERT_TRUE(FramesUntil([&] { return picker->scroll->activeInHierarchy(); }, 10));
    ASSERT_NO_FATAL_FAILURE(Frames(3));
    const Picture open = Take();
    open.Keep("bodyguard_picker");
    std::vector<std::pair<std::pair<int, int>, std::string>> entries;
    for (const auto& [entry, guard] : picker->buttons()) {
        ASSERT_TRUE(entry);
        entries.emplace_back(CentreOf(*entry), guard);
        EXPECT_GT(entryPixels(entries.back().first, closed, open, nullptr), 2400)
            << "the picker shows an entry for " << guard;
    }

    const auto [x, y] = CentreOf(*picker->buttons()[1].first);
    ASSERT_NO_FATAL_FAILURE(Click(x, y));
    const Bodyguard* ours = bed_.Ours(0)->GetBodyguard();
    ASSERT_NE(ours, nullptr) << "a click on the second button at " << x << ", " << y;
    EXPECT_EQ(ours->gameObject().name().rfind("Bodyguard_guard_robot", 0), 0u);
    const std::int32_t id = ours->GetViewId();
    ASSERT_TRUE(FramesUntil([&] { return bed_.client(1).FindView(id) != nullptr; }, 60))
        << "the other client sees it";
    ASSERT_NO_FATAL_FAILURE(Frames(20));
    const Picture called = Take();
    called.Keep("bodyguard_called");
    for (const auto& [centre, guard] : entries)
        EXPECT_LT(entryPixels(centre, closed, called, &open), 60)
            << "the picker closed: the entry for " << guard << " is gone";
    EXPECT_LT(callPixels(called), 50) << "the call button gave way";
    EXPECT_GT(called.Count(X(call.x + 16), Y(call.y + 14), X(call.x + 56), Y(call.y - 14),
                           social_style::kDanger, 0.08f),
              30 * 20)
        << "the dismiss button in its place";
}

}  // namespace
}  // namespace sk

/*
 * Plays hits, kills and a health pickup in small matches and checks the feedback on the screens
 * involved. The fixture's bed runs one client per world, and bed_ is empty until a test calls
 * Start. Damage takes frames to reach a screen, so the tests step the bed until a condition holds
 * and read the widgets after that. Times are turned into frame counts by Frames, mostly from the
 * widgets' own constants.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/hud/overlay/tests/OverlayBed.h"
#include "content/pickups/PickupContent.h"
#include "hud/damagefx/LifeHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/ui/RectTransform.h"

namespace sk::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Rounds up and adds two spare frames, so that an effect of this length is surely over: 2 s gives
// 60 + 2 = 62.
int Frames(float seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame)) + 2;
}

class HitFeedbackTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Start(std::size_t players, GameMode mode = GameMode::PvP) {
        bed_ = std::make_unique<OverlayBed>(players);
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        bed_->Step(5);
    }
    // World `attacker`'s character stands 6 m from world `victim`'s, on the
    // side `side` (in the victim's frame), as the victim's client sees it.
    void Place(std::size_t attacker, std::size_t victim, Vector3 side) {
        Vector3 at;
        bed_->On(victim, [&] {
            const Transform& body = bed_->Ours(victim)->transform();
            at = body.TransformPoint(side * 6.0f);
        });
        bed_->On(attacker, [&] { bed_->Ours(attacker)->transform().SetPosition(at); });
        // The attacker moves in its own world, so the victim's copy of it lags behind. A hit
        // before the copy arrives could give a marker for the old place.
        ASSERT_TRUE(bed_->StepUntil([&] {
            return Vector3::Distance(bed_->CopyOf(victim, attacker)->transform().position(), at) <
                   0.5f;
        }));
    }
    // Skips handles whose object is gone and keeps the list's order, so back() is the last marker
    // in the list.
    std::vector<GameObject*> Markers(std::size_t i) {
        std::vector<GameObject*> out;
        for (const Handle<GameObject>& m : bed_->damageFx(i).markers) {
            if (m)
                out.push_back(m.Get());
        }
        return out;
    }
    bool Active(const Handle<GameObject>& object) { return object && object->activeSelf(); }

    std::unique_ptr<OverlayBed> bed_;
};

struct SideCase {
    const char* name;
    Vector3 side;   // in the victim's frame
    Vector2 arrow;  // the marker's up direction on the screen
};

TEST_F(HitFeedbackTest, AMarkerPointsTowardsTheAttackerOnTheVictimsScreenOnly) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    const SideCase cases[] = {
        {"from the left", Vector3(-1, 0, 0), Vector2(-1, 0)},
        {"from the right", Vector3(1, 0, 0), Vector2(1, 0)},
        {"from ahead", Vector3(0, 0, 1), Vector2(0, 1)},
        {"from behind", Vector3(0, 0, -1), Vector2(0, -1)},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Place(1, 0, c.side));
        // Markers of the earlier cases may still be fading, so the wait is for one more than
        // before, not for the first.
        const std::size_t before = Markers(0).size();
        bed_->Hit(0, 1, 1.0f);
        ASSERT_TRUE(bed_->StepUntil([&] { return Markers(0).size() > before; }));
        const Vector3 up = Markers(0).back()->transform().up();
        // The copy may stand 0.5 m off at 6 m, which shifts the direction by about 0.08; 0.25
        // leaves room for that and still tells the four sides apart.
        EXPECT_NEAR(up.x, c.arrow.x, 0.25f);
        EXPECT_NEAR(up.y, c.arrow.y, 0.25f);
        EXPECT_TRUE(Markers(1).empty()) << "the attacker sees no marker";
        // The flash belongs to damage without an attacker, so it stays hidden here.
        EXPECT_FALSE(bed_->damageFx(0).rangeDmgFXImg->gameObject().activeSelf());
    }
}

TEST_F(HitFeedbackTest, ASixthMarkerPushesOutTheOldestAndEachFadesIn2Seconds) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    // Six hits two frames apart take 12 frames, 0.4 s, so no marker can have faded by itself when
    // the count is read.
    for (int hit = 0; hit < 6; ++hit) {
        bed_->Hit(0, 1, 1.0f);
        bed_->Step(2);
    }
    // From 70 hit points this takes all six hits: 70 - 6 = 64.
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->Ours(0)->GetHitPoints() <= 64.0f; }));
    EXPECT_EQ(Markers(0).size(), static_cast<std::size_t>(DamageFXWidget::kMaxMarkers));
    bed_->Step(Frames(DamageFXWidget::kMarkerFade));
    EXPECT_TRUE(Markers(0).empty());
}

TEST_F(HitFeedbackTest, DamageWithoutAnAttackerFlashesInAndOut) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    bed_->Hit(0, -1, 5.0f);
    Image* flash = bed_->damageFx(0).rangeDmgFXImg.Get();
    ASSERT_TRUE(bed_->StepUntil([&] { return flash->gameObject().activeSelf(); }));
    EXPECT_TRUE(Markers(0).empty());
    // Taking off the two spare frames reads the flash near its peak; for 0.3 s that is 9 frames.
    // Later it would already be fading out.
    bed_->Step(Frames(DamageFXWidget::kFlashIn) - 2);
    EXPECT_GT(flash->color().a, 0.9f) << "in over 0.3 s";
    bed_->Step(Frames(DamageFXWidget::kFlashOut));
    EXPECT_FALSE(flash->gameObject().activeSelf()) << "out over 0.3 s, then hidden";
}

TEST_F(HitFeedbackTest, OurHealthBarIsOurHitPointsOverOurMaximum) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    HipPointsWidget& bar = bed_->health(0);
    const float full = bar.darkBack->rect().width;
    EXPECT_FLOAT_EQ(bar.line->rect().width, full);
    const float max = static_cast<float>(bed_->Ours(0)->playerInfo.max_hp);
    bed_->Hit(0, 1, max / 2);
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->Ours(0)->GetHitPoints() < max; }));
    // One more frame lets the bar follow the hit points that have just changed.
    bed_->Step();
    EXPECT_FLOAT_EQ(bar.line->rect().width, full / 2);
    // World 1's own bar did not move.
    EXPECT_FLOAT_EQ(bed_->health(1).line->rect().width, bed_->health(1).darkBack->rect().width);
    // More than the maximum makes the line wider than its background.
    bed_->On(0, [&] { bar.UpdateHP(max * 1.5f); });
    EXPECT_FLOAT_EQ(bar.line->rect().width, full * 1.5f);
}

TEST_F(HitFeedbackTest, TheKillAndAssistBannersShowOnTheirScorersOnly) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    // World 1 helps, world 0 finishes world 2 off.
    ASSERT_TRUE(bed_->Kill(2, 0, {1}));
    bed_->Step(2);
    EXPECT_TRUE(Active(bed_->banners(0).kill));
    EXPECT_FALSE(Active(bed_->banners(0).killAssist));
    EXPECT_TRUE(Active(bed_->banners(1).killAssist));
    EXPECT_FALSE(Active(bed_->banners(1).kill));
    EXPECT_FALSE(Active(bed_->banners(2).kill));
    EXPECT_FALSE(Active(bed_->banners(2).killAssist));
    // The banners were already up before this count starts, so the full banner time plus the spare
    // frames outlasts them.
    bed_->Step(Frames(KillEventsWidget::kBannerTime));
    EXPECT_FALSE(Active(bed_->banners(0).kill));
    EXPECT_FALSE(Active(bed_->banners(1).killAssist));
}

TEST_F(HitFeedbackTest, AHealthPickupGrowsToItsScaleOverTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    // The map's own health bonus, as the generator drops it.
    Handle<GameObject> heart;
    float full = 0.0f;
    bed_->On(0, [&] {
        const GameObject* bonus = bed_->world(0).templates().Find(PickupContent::kLifeBonus);
        // A failure here leaves only the lambda; the check on heart after it is what ends the
        // test.
        ASSERT_NE(bonus, nullptr);
        // The template's own scale is the target, so the checks below are fractions of it.
        full = bonus->transform().localScale().x;
        heart = &Object::Instantiate(*bonus, Vector3(0, 1, 0), Quaternion::identity);
    });
    ASSERT_TRUE(heart);
    ASSERT_NE(heart->GetComponent<LifeHeart>(), nullptr);
    bed_->Step(30);
    // 30 frames are 1 s of 2, hence half the scale; the 4 % tolerance is a little over two frames
    // of growth.
    EXPECT_NEAR(heart->transform().localScale().x, 0.5f * full, 0.04f * full);
    bed_->Step(40);
    const float last = heart->transform().localScale().x;
    // After 70 frames, 2.33 s, the growth has ended just short of the full scale, so equality
    // would fail.
    EXPECT_LT(last, full);
    EXPECT_GT(last, 0.95f * full);
}

}  // namespace
}  // namespace sk::testing

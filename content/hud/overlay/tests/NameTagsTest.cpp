/*
 * Checks the name tags above the characters and the damage numbers, as seen from several clients
 * of one match. World i holds its own copy of world j's character, and its HUDManager keeps a tag
 * for it. Whether the tag shows depends on lastAtGunPointTime and the hit points of that copy, so
 * the tests stamp or change the copies, step the bed and read the tags. Start returns once the
 * worlds have tags for one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/projectiles/WeaponsPoolManager.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "core/catalogue/BadgeManager.h"
#include "platform/engine/Time.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace sk::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class NameTagsTest : public ::testing::Test {
protected:
    void Start(std::size_t players, bool armed = false) {
        bed_ = std::make_unique<OverlayBed>(players, armed);
        ASSERT_TRUE(bed_->StartMatch(GameMode::PvP, MapID::Dust2));
        // Copies and tags arrive over several frames, and the tests use TagOf without waiting
        // again. A world's own character is left out of the wait.
        ASSERT_TRUE(bed_->StepUntil([&] {
            for (std::size_t i = 0; i < players; ++i) {
                for (std::size_t j = 0; j < players; ++j) {
                    if (i != j && bed_->TagOf(i, j) == nullptr)
                        return false;
                }
            }
            return true;
        }));
    }
    // World i's own sight pass off, so the test alone stamps its copies.
    void Blind(std::size_t i) {
        // Only our own character's component is switched off; the copies and their tags go on
        // working.
        bed_->On(i, [&] { bed_->Ours(i)->SetEnabled(false); });
    }
    // Sets world i's copy of j as seen `age` seconds before the next frame.
    void SeenAgo(std::size_t i, std::size_t j, float age) {
        // The next frame runs kFrame later than now, so adding kFrame makes the stamp exactly
        // `age` old when the tag is updated. Without it, 0.12 s would be read as about 0.153 s and
        // the tag would hide.
        bed_->On(i, [&] { bed_->CopyOf(i, j)->lastAtGunPointTime = Time::time() + kFrame - age; });
    }
    bool Shown(std::size_t i, std::size_t j) {
        PlayerUIHUD* tag = bed_->TagOf(i, j);
        return tag != nullptr && tag->gameObject().activeSelf();
    }
    // 0 means a full line; lost health moves it left, to negative values. The tag must exist.
    float HpLineX(std::size_t i, std::size_t j) {
        PlayerUIHUD* tag = bed_->TagOf(i, j);
        return tag->hpLine->rectTransform()->anchoredPosition().x;
    }

    std::unique_ptr<OverlayBed> bed_;
};

TEST_F(NameTagsTest, EveryClientTagsEveryCharacterOnceAndNeverShowsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    for (std::size_t i = 0; i < 3; ++i)
        bed_->SeeEveryone(i);
    bed_->Step();
    for (std::size_t i = 0; i < 3; ++i) {
        // Three tags for three characters: a world also keeps one for its own character, but
        // hidden.
        EXPECT_EQ(bed_->tags(i).huds.size(), 3u) << "world " << i;
        CharacterMotor* ours = bed_->Ours(i);
        bed_->On(i, [&] {
            const PlayerUIHUD* own = bed_->tags(i).FindTag(ours->GetViewId());
            ASSERT_NE(own, nullptr);
            EXPECT_FALSE(own->gameObject().activeSelf()) << "our own sight never stamps us";
        });
        for (std::size_t j = 0; j < 3; ++j) {
            if (i != j) {
                EXPECT_EQ(bed_->TagOf(i, j)->playerName->text(), "n" + std::to_string(j));
            }
        }
    }
}

struct SightCase {
    const char* name;
    float age;
    bool alive;
    bool shown;
};

TEST_F(NameTagsTest, ATagShowsOnlyWhileItsLivingCharacterIsInSight) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    // Otherwise world 0 could stamp the copy again and spoil the ages set below.
    Blind(0);
    const SightCase cases[] = {
        {"seen 0.12 s ago", 0.12f, true, true},
        {"seen 0.13 s ago", 0.13f, true, false},
        {"seen long ago", 5.0f, true, false},
        {"dead though in sight", 0.0f, false, false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hit points are written straight into world 0's copy; 0 makes it dead, which must
        // hide the tag even with a fresh stamp.
        const float hp = c.alive ? 70.0f : 0.0f;
        bed_->On(0, [&] { bed_->CopyOf(0, 1)->playerInfo.hitPoints = hp; });
        SeenAgo(0, 1, c.age);
        bed_->Step();
        EXPECT_EQ(Shown(0, 1), c.shown);
    }
}

TEST_F(NameTagsTest, TheHealthLineFollowsTheHitPointsOnEveryClient) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    const float width = bed_->TagOf(0, 1)->hpLine->rectTransform()->rect().width;
    ASSERT_GT(width, 0.0f);
    // Worlds 0 and 2 are the two that watch world 1's character.
    for (std::size_t i : {0u, 2u}) {
        bed_->SeeEveryone(i);
    }
    bed_->Step();
    EXPECT_FLOAT_EQ(HpLineX(0, 1), 0.0f) << "full health: the line sits in place";
    const float max = static_cast<float>(bed_->Ours(1)->playerInfo.max_hp);
    bed_->Hit(1, 0, max / 4);
    // The damage reaches the two watchers separately, so both copies must have changed before the
    // lines are compared.
    ASSERT_TRUE(bed_->StepUntil([&] {
        return bed_->CopyOf(0, 1)->GetHitPoints() < max && bed_->CopyOf(2, 1)->GetHitPoints() < max;
    }));
    bed_->Step();
    for (std::size_t i : {0u, 2u}) {
        const float hp = bed_->CopyOf(i, 1)->GetHitPoints();
        EXPECT_FLOAT_EQ(hp, max * 0.75f) << "world " << i;
        // The line is moved, not shrunk: at 0.75 of the maximum it stands at -0.25 of its width.
        EXPECT_NEAR(HpLineX(i, 1), (hp / max - 1.0f) * width, 1e-3f) << "world " << i;
    }
}

TEST_F(NameTagsTest, TwoTagsLosingTheirTargetsInOneFrameGoOverTwoFrames) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    // Both targets vanish in the same frame, but one tag is removed per frame: from three tags the
    // count goes to 2, then to 1.
    bed_->On(0, [&] {
        Object::Destroy(bed_->CopyOf(0, 1)->hudPivot->gameObject());
        Object::Destroy(bed_->CopyOf(0, 2)->hudPivot->gameObject());
    });
    bed_->Step();  // the pivots go at the end of this frame
    const std::size_t before = bed_->tags(0).huds.size();
    bed_->Step();
    EXPECT_EQ(bed_->tags(0).huds.size(), before - 1);
    bed_->Step();
    EXPECT_EQ(bed_->tags(0).huds.size(), before - 2);
}

TEST_F(NameTagsTest, ATagLeavesWithItsPlayerAndATargetBehindTheCameraIsParked) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    bed_->SeeEveryone(0);
    // World 2's character behind world 0's camera, far enough to be out of
    // its near plane.
    bed_->On(0, [&] {
        const Camera* camera = bed_->tags(0).tagCamera.Get();
        ASSERT_NE(camera, nullptr);
        // 5 m against the camera's forward direction; a point behind the camera has no sensible
        // place on the screen, so the tag goes to a fixed parking position.
        bed_->CopyOf(0, 2)->hudPivot->SetPosition(camera->transform().position() -
                                                  camera->transform().forward() * 5.0f);
    });
    // Called directly so that the tags are placed from the pivot as just set, with no frame in
    // between that could move it or the camera.
    bed_->On(0, [&] { bed_->tags(0).LateUpdate(); });
    EXPECT_EQ(bed_->TagOf(0, 2)->rectTransform->anchoredPosition(),
              Vector2(HUDManager::kBehindCamera, HUDManager::kBehindCamera));

    bed_->On(1, [&] { bed_->client(1).LeaveRoom(); });
    // Of three tags, the one of the player who left goes.
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->tags(0).huds.size() == 2; }));
    EXPECT_NE(bed_->TagOf(0, 2), nullptr);
}

struct LabelCase {
    const char* name;
    std::string player;
    std::string badge;
    std::string expected;
};

TEST_F(NameTagsTest, TheLabelNeutralisesTheNameAndTagsItsBadge) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    std::string developer;
    bed_->On(0, [&] { developer = BadgeManager::GetBadgeTag("developer"); });
    // With an empty tag the capitals case could not tell a found badge from a lost one.
    ASSERT_FALSE(developer.empty());
    const LabelCase cases[] = {
        {"plain", "Bob", "none", "Bob"},
        {"no badge text", "Bob", "", "Bob"},
        {"unknown badge", "Bob", "wizard", "Bob"},
        {"badge in capitals with blanks", "Bob", "  DEVELOPER ",
         developer + "<color=#ffffff>Bob</color>"},
        {"rich text in the name", "<color=red>Bob</color>", "none",
         RichText::Neutralise("<color=red>Bob</color>")},
    };
    PlayerUIHUD* tag = bed_->TagOf(0, 1);
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        bed_->On(0, [&] { tag->SetNameWithBadgeId(c.player, c.badge); });
        EXPECT_EQ(tag->playerName->text(), c.expected);
        // A colour tag typed into a name must not reach the label as live markup.
        EXPECT_EQ(tag->playerName->text().find("<color=red>"), std::string::npos);
    }
    // The tag follows a name its character changes.
    bed_->On(0, [&] { bed_->CopyOf(0, 1)->playerInfo.name = "Renamed"; });
    bed_->Step(2);
    EXPECT_EQ(tag->playerName->text(), "Renamed");
}

TEST_F(NameTagsTest, EachOfOurHitsOnABodyPopsOneNumberOnOurScreenOnly) {
    ASSERT_NO_FATAL_FAILURE(Start(2, true));
    // Fires from 3 m in front of the target's copy towards a point 1 m above its position. The
    // shot goes out in world 0 under our own view, which makes the hit ours. The damage is set
    // after the launch but before the next step, so it is in place when the shot lands.
    auto shoot = [&](float damage) {
        bed_->On(0, [&] {
            CharacterMotor* target = bed_->CopyOf(0, 1);
            const Vector3 chest = target->transform().position() + Vector3::up * 1.0f;
            const Vector3 from = chest + target->transform().forward() * 3.0f;
            auto* shot = WeaponsPoolManager::Instance()->Shoot(
                BulletType::GunBullet, from, Quaternion::LookRotation(chest - from),
                bed_->Ours(0)->networkView(), true);
            ASSERT_NE(shot, nullptr);
            shot->SetDamage(damage);
        });
    };
    shoot(7.5f);
    bed_->Step();
    EXPECT_EQ(bed_->tags(0).DamageNumbersShown(), 1);
    shoot(12.0f);
    bed_->Step();
    // The first number is still rising, so two hits give two numbers instead of one replaced.
    EXPECT_EQ(bed_->tags(0).DamageNumbersShown(), 2);
    EXPECT_EQ(bed_->tags(1).DamageNumbersShown(), 0);
    // Each goes back to the pool after its rise.
    bed_->Step(static_cast<int>(HUDManager::kDamageTime / kFrame) + 3);
    EXPECT_EQ(bed_->tags(0).DamageNumbersShown(), 0);
}

}  // namespace
}  // namespace sk::testing

/*
 * Runs whole matches in one process, one world per player, and checks that damage, death and
 * respawn come out the same on each client's copy of a character. A test first calls Start, which
 * builds the match and waits until the pistols are drawn. It then acts inside one player's world
 * through On, steps the bed so that calls and streamed state can travel, and reads the result from
 * the copies in the worlds. Nothing crosses between worlds without stepping, so checks follow
 * StepUntil or a fixed number of steps. Table-driven tests mostly call Start again for each case,
 * which replaces the bed and its logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "character/animation/CharacterAnimation.h"
#include "character/motor/BodyPartDmgReceiver.h"
#include "character/motor/CharacterMotor.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/utils/GeneralUtils.h"
#include "hud/window/GameWindow.h"
#include "match/controller/testing/MatchBed.h"
#include "match/rooms/ArenaScript.h"
#include "platform/base/Format.h"
#include "platform/media/Renderer.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

using testing::MatchBed;

// The hit points a character has at the start of a match and after a respawn; expected values in
// the tests are counted down from it.
constexpr float kMaxHp = 70.0f;
constexpr float kPistolDamage = 12.0f;  // the catalogue's pistol

// A match of `players` players on the stand-in characters, each with the
// catalogue's weapons and its pistol drawn (the first weapon, nothing saved).
class HealthTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test: the new bed replaces the old one, so hit points,
    // damagers and logs start afresh. References taken from the earlier bed must not be used
    // afterwards.
    void Start(std::size_t players, GameMode mode = GameMode::PvP) {
        bed_ = std::make_unique<MatchBed>(players);
        // The catalogue holds the guns' damage; it finds the weapon templates
        // when they are registered before it.
        WeaponTemplates::RegisterAll();
        for (std::size_t i = 0; i < players; ++i) {
            // The data model is created once per world, inside that world's own build scope, and
            // before StartMatch so that the characters find their weapons in it.
            bed_->On(i, [&] {
                World::BuildScope build(bed_->world(i));
                CatalogueContent::CreateDataModel();
            });
        }
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        // Waits for the spawn to finish everywhere. AllDraw needs a copy of each character in each
        // world, so once this passes Copy can dereference its pointer.
        ASSERT_TRUE(bed_->StepUntil([&] { return AllDraw("pistol"); }));
    }
    MatchBed& bed() { return *bed_; }
    // `world` says whose view of the match is read and `of` says whose character; Copy(0, 1) is
    // client 0's copy of player 1. The copy must already exist.
    CharacterMotor& Copy(std::size_t world, std::size_t of) { return *bed_->CopyOf(world, of); }
    // The view id is read from the owner's character and used as the attacker id in all worlds.
    int View(std::size_t of) { return bed_->Ours(of)->GetViewId(); }

    // Checks all pairs of world and character. A missing copy, no current weapon, another id or an
    // inactive weapon object all give false, so it can be polled while characters are still
    // spawning.
    bool AllDraw(const std::string& id) {
        for (std::size_t i = 0; i < bed_->size(); ++i) {
            for (std::size_t j = 0; j < bed_->size(); ++j) {
                const CharacterMotor* copy = bed_->CopyOf(i, j);
                const BaseWeaponScript* weapon =
                    copy != nullptr ? copy->playerWeaponManager->CurrentWeapon() : nullptr;
                if (weapon == nullptr || weapon->GetWeaponId() != id ||
                    !weapon->gameObject().activeInHierarchy())
                    return false;
            }
        }
        return true;
    }
    // Every client's copy of `of` shows `hp`.
    bool AllSeeHp(std::size_t of, float hp) {
        // The comparison is exact, which works because the amounts used here have exact float
        // values, such as 70 - 12 = 58 and 70 - 69 - 0.5 = 0.5.
        for (std::size_t i = 0; i < bed_->size(); ++i) {
            if (Copy(i, of).GetHitPoints() != hp)
                return false;
        }
        return true;
    }
    // World i's copy of `of` is hit as the attacker's client reports it.
    void Hit(std::size_t attacker, std::size_t of, float damage, int from) {
        // `from` is passed apart from `attacker` so that a test can report a hit under another id,
        // such as the target's own view or -1.
        bed_->On(attacker, [&] { Copy(attacker, of).ApplyDamage(damage, from); });
    }
    // The owner moves its character; every copy follows past the stream delay.
    void Place(std::size_t of, Vector3 at, float yaw) {
        // Only the owner's character is moved here, so step the bed before reading the position
        // from another world's copy.
        bed_->On(of, [&] {
            bed_->Ours(of)->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        });
    }
    // Counts over the whole log of that world, not since the last call. The double spaces around
    // the word are part of the match.
    int KillLines(std::size_t world) {
        int lines = 0;
        for (const LogEntry& entry : bed_->world(world).log().Entries())
            lines += Format::Contains(entry.text, "  killed  ") ? 1 : 0;
        return lines;
    }
    // Looks through inactive children too, and takes the first part whose object name matches
    // exactly. With no match it returns the character's own position, so a misspelt name does not
    // fail here.
    static Vector3 Hitbox(CharacterMotor& character, const char* name) {
        for (auto* part : character.GetComponentsInChildren<BodyPartDmgReceiver>(true)) {
            if (part->gameObject().name() == name)
                return part->transform().position();
        }
        return character.transform().position();
    }

    // Null until Start has run; the helpers above dereference it unchecked.
    std::unique_ptr<MatchBed> bed_;
};

// `hitbox` is the object name that Hitbox looks for, and `damage` is the loss expected from full
// hit points.
struct ShotCase {
    const char* name;
    const char* hitbox;
    float damage;
};

// Client 0 shoots client 1 with the pistol the way a player does (the owner
// starts shooting, every client fires its copy of the pistol), aimed at one
// body part; only client 0's bullet deals damage.
TEST_F(HealthTest, AShotHitsABodyPartAndEveryClientSeesTheOwnersNewHitPoints) {
    // A body hit must leave 70 - 12 = 58 and a head hit 70 - 24 = 46.
    const ShotCase cases[] = {
        {"body: the pistol's damage", "BodyHitbox", kPistolDamage},
        {"head: twice the pistol's damage", "HeadHitbox", 2 * kPistolDamage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(3);
        bed().On(0, [&] { bed().controller(0)->cameraMode = CameraMode::FPS; });
        Place(0, Vector3(0, 0, -8), 0);
        Place(1, Vector3(0, 0, 4), 180);
        // Gives the streamed positions time to arrive: the aim point below is read from client 0's
        // copy of the target, not from the owner's character.
        bed().Step(30);
        CharacterMotor& shooter = *bed().Ours(0);
        CharacterMotor& target = Copy(0, 1);
        const Vector3 aim = Hitbox(target, c.hitbox);
        bed().On(0, [&] {
            shooter.playerWeaponManager->bulletTargetPoint = aim;
            shooter.StartShooting(0.0f);
        });
        // The trigger is held for just two steps, so that a single bullet leaves the pistol.
        bed().Step(2);
        bed().On(0, [&] { shooter.StopShooting(); });
        const float expected = kMaxHp - c.damage;

        ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, expected); }, 60));
        // The first wait succeeds as soon as the value appears. Stepping on and checking again
        // catches late extra damage: a second body bullet would take 58 down to 46.
        bed().Step(30);
        EXPECT_TRUE(AllSeeHp(1, expected)) << "one bullet, the shooter's, dealt damage";
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Copy(i, 1).lastAttackerId, View(0));
            EXPECT_TRUE(Copy(i, 1).WasDamagedBy(View(0)));
            EXPECT_TRUE(bed().DroppedCallWarnings(i).empty()) << "world " << i;
        }
        // The reaction is sent by the owner alone: one per hit on every client.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Copy(i, 1).GetComponent<CharacterAnimation>()->damageReactions, 1);
    }
}

struct LethalCase {
    const char* name;
    float damage;
};

TEST_F(HealthTest, AKillPlaysTheDeathOnEveryClientWithOneKillLine) {
    // Both cases must end at exactly 0: 70 - 70 gives it directly, while 70 - 500 would be -430
    // without a floor.
    const LethalCase cases[] = {
        {"exactly the hit points left", kMaxHp},
        {"more than the hit points left", 500.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(3);
        int crashed[3] = {0, 0, 0};
        // Subscribed before the hit so that no event is missed. `i` is captured by value because
        // the loop changes it, while the counters are shared by reference.
        for (std::size_t i = 0; i < 3; ++i)
            Copy(i, 1).PlayerCrashed.Subscribe([&crashed, i](CharacterMotor*) { ++crashed[i]; });
        Hit(0, 1, c.damage, View(0));
        ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, 0.0f); }, 60));
        // Leaves room for a repeated crash event or kill line to arrive, which would push the
        // counts below past 1.
        bed().Step(5);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("world " + std::to_string(i));
            CharacterMotor& victim = Copy(i, 1);
            EXPECT_EQ(crashed[i], 1);
            EXPECT_FALSE(victim.IsAlive());
            EXPECT_EQ(victim.lastKillerId, View(0));
            EXPECT_FALSE(victim.characterController->enabled());
            EXPECT_TRUE(victim.deathEffect);
            EXPECT_FALSE(victim.GetComponentInChildren<Renderer>(true)->enabled());
            EXPECT_EQ(KillLines(i), 1);
        }
        // Further hits only record the attacker.
        Hit(2, 1, 10, View(2));
        bed().Step(10);
        EXPECT_TRUE(AllSeeHp(1, 0.0f));
        EXPECT_EQ(KillLines(1), 1);
        // The list keeps the order of first hits, and the hit on the dead character still adds its
        // sender at the end.
        EXPECT_EQ(bed().Ours(1)->damagers, (std::vector<int>{View(0), View(2)}));
    }
}

TEST_F(HealthTest, TheKillLineNamesBothInTheirTeamColours) {
    Start(2);
    Hit(1, 0, 100, View(1));
    ASSERT_TRUE(bed().StepUntil([&] { return KillLines(0) == 1; }, 60));
    std::string line;
    // The wait above ended with exactly one matching entry in world 0, so this loop finds that
    // one.
    for (const LogEntry& entry : bed().world(0).log().Entries()) {
        if (Format::Contains(entry.text, "  killed  "))
            line = entry.text;
    }
    std::string enemy;
    bed().On(0, [&] {
        // Neither player has a team in this mode, so both names are expected in the colour that
        // world 0 gives to TeamID::None, even its own player's name.
        const Color colour = bed().controller(0)->GetTeamColorRelative(TeamID::None);
        enemy = "<b><color=#" + GeneralUtils::ColorToHex(Color32(colour)) + ">";
    });
    // The killer comes first: player 1 hit player 0, so the line reads n1, then n0.
    EXPECT_EQ(line, enemy + "n1</color></b>  killed  " + enemy + "n0</color></b>");
}

// `teamPoints` selects which spawn list the character must stand on: its team's, or the general
// one.
struct RespawnCase {
    const char* name;
    GameMode mode;
    bool teamPoints;
};

TEST_F(HealthTest, OnlyOurOwnRespawnClearsTheWindowsInteractionButtons) {
    Start(2);
    // The window is fetched inside On so that GameWindow::Get() answers for the given world; the
    // two worlds have separate buttons.
    auto button = [&](std::size_t world) -> GameObject& {
        GameObject* shown = nullptr;
        bed().On(world, [&] { shown = GameWindow::Get()->universalInteractButton.Get(); });
        return *shown;
    };
    // Both buttons start switched on, so one going off and the other staying on can be told apart.
    for (std::size_t world = 0; world < 2; ++world)
        bed().On(world, [&] { button(world).SetActive(true); });
    Hit(0, 1, 100, View(0));
    ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, 0.0f); }, 60));
    bed().On(1, [&] { bed().Ours(1)->Respawn(); });
    ASSERT_TRUE(bed().StepUntil([&] { return !button(1).activeSelf(); }, 300));
    bed().Step(60);  // the other copy's respawn has run its course too
    EXPECT_TRUE(Copy(0, 1).IsAlive());
    EXPECT_TRUE(button(0).activeSelf()) << "another player's respawn closed our prop button";
}

TEST_F(HealthTest, ARespawnHealsAndStandsTheCharacterOnASpawnPointOfItsMode) {
    const RespawnCase cases[] = {
        {"free for all: a general point", GameMode::PvP, false},
        {"team fight: a point of its team", GameMode::TeamFight, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(2, c.mode);
        Place(1, Vector3(7, 0, 7), 0);
        bed().Step(5);
        Hit(0, 1, 100, View(0));
        ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, 0.0f); }, 60));
        bed().On(1, [&] { bed().Ours(1)->Respawn(); });
        ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, kMaxHp); }, 60));
        bed().Step(30);
        CharacterMotor& back = *bed().Ours(1);
        EXPECT_TRUE(back.damagers.empty());
        EXPECT_TRUE(back.characterController->enabled());
        EXPECT_TRUE(back.GetComponentInChildren<Renderer>(true)->enabled());
        EXPECT_EQ(back.playerWeaponManager->grenadesCount, back.playerWeaponManager->MAX_GRENADES);
        bool onPoint = false;
        bed().On(1, [&] {
            ArenaScript* arena = (*ArenaScript::instance).Get();
            // The team list follows the team the character was actually given, so the check holds
            // whichever side player 1 is on.
            const auto& points = c.teamPoints
                                     ? (back.myTeam == TeamID::TeamA ? arena->TeanARespawnPoints
                                                                     : arena->TeanBRespawnPoints)
                                     : arena->RespawnPoints;
            // Any point of the list will do, as long as the character stands less than 0.5 from
            // it.
            for (const auto& point : *points)
                onPoint = onPoint ||
                          Vector3::Distance(point->position(), back.transform().position()) < 0.5f;
        });
        EXPECT_TRUE(onPoint);
        EXPECT_FALSE(Copy(0, 1).deathEffect);
        EXPECT_TRUE(Copy(0, 1).IsAlive());
    }
}

// `hurts` tells whether the 10 damage must arrive: 60 hit points left if so, 70 if not.
struct GuardCase {
    const char* name;
    GameMode mode;
    bool selfHit;
    bool inCar;
    bool hurts;
};

TEST_F(HealthTest, SelfHitsSeatsAndFriendlyFireInTeamFightAreIgnored) {
    const GuardCase cases[] = {
        {"own view id", GameMode::PvP, true, false, false},
        {"seated in a vehicle", GameMode::PvP, false, true, false},
        {"team mate in team fight", GameMode::TeamFight, false, false, false},
        {"team mate in capture the flag", GameMode::CaptureFlag, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the team modes worlds 0 and 2 are on one team.
        Start(3, c.mode);
        // Here the shared team is set by hand, on the owners and on their copies in all worlds. A
        // copy left on another team would make this an ordinary enemy hit and the case would prove
        // nothing about team mates.
        if (c.mode == GameMode::CaptureFlag) {
            for (std::size_t i : {0u, 2u})
                bed().On(i, [&] { bed().Ours(i)->myTeam = TeamID::TeamA; });
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j : {0u, 2u})
                    Copy(i, j).myTeam = TeamID::TeamA;
        }
        // The flag is set on world 0's copy, the one that Hit calls ApplyDamage on.
        if (c.inCar)
            Copy(0, 2).isInCar = true;
        Hit(0, 2, 10, c.selfHit ? View(2) : View(0));
        // A fixed number of steps, because in the ignored cases the hit points are already at 70
        // and a StepUntil would return before a wrong hit could arrive.
        bed().Step(20);
        EXPECT_TRUE(AllSeeHp(2, c.hurts ? kMaxHp - 10 : kMaxHp));
    }
}

TEST_F(HealthTest, AnAttackerIsListedOnceAndAHalfPointLeftIsStillAlive) {
    Start(2);
    // Three hits of 23 take 70 down to 1, and the next 0.5 leaves 0.5. The three share one
    // attacker id, so they must give one entry in the list.
    for (int i = 0; i < 3; ++i)
        Hit(0, 1, 23, View(0));
    // An attacker id of -1 belongs to no player here, yet the damage counts and the id is listed.
    Hit(0, 1, 0.5f, -1);
    ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, 0.5f); }, 60));
    EXPECT_EQ(bed().Ours(1)->damagers, (std::vector<int>{View(0), -1}));
    EXPECT_TRUE(Copy(0, 1).IsAlive());
    EXPECT_EQ(KillLines(0), 0);
}

// `call` is the name of the remote call and `args` its values, in the order they are sent.
struct ForgedCase {
    const char* name;
    const char* call;
    ValueArray args;
};

// Client 2 sends calls on client 1's character that it may not send, or with
// values out of range: no copy changes.
TEST_F(HealthTest, ForgedOrBadHealthAndWeaponCallsChangeNothing) {
    // Must come before the table, whose entries already ask for view ids. The cases share this one
    // match, so a change made by one of them would still show in the later checks.
    Start(3);
    const ForgedCase cases[] = {
        {"someone else's hit points", "UpdateHP", {Value(0.0f)}},
        {"someone else's respawn", "RespawnRPC", {}},
        {"someone else's kill line", "WriteChatFragMsgR", {Value(View(2)), Value(View(1))}},
        {"negative damage", "DamageRPC", {Value(-50.0f), Value(View(2))}},
        {"damage that is not a number",
         "DamageRPC",
         {Value(std::numeric_limits<float>::quiet_NaN()), Value(View(2))}},
        {"an attacker that is no view", "DamageRPC", {Value(10.0f), Value(424242)}},
        {"someone else's weapon", "CreateWeaponRPC", {Value(std::uint8_t{3})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bed().On(2, [&] {
            // Sent straight through client 2's view of client 1's character, so the checks in the
            // motor's own methods, such as ApplyDamage, are not what stops it.
            bed().client(2).FindView(View(1))->SendRpc(c.call, RpcTarget::All, 0, c.args);
        });
        bed().Step(10);
        EXPECT_TRUE(AllSeeHp(1, kMaxHp));
        EXPECT_TRUE(AllDraw("pistol"));
        EXPECT_EQ(KillLines(0) + KillLines(1), 0);
    }
    // Checked once after the loop, since an attacker added by any of the cases would still be
    // listed.
    EXPECT_TRUE(bed().Ours(1)->damagers.empty());
}

// The pause window's respawn: the owner sends its own character 9999 damage
// from its own view. It is the owner's own call and must not be refused.
TEST_F(HealthTest, ThePauseWindowsRespawnKillsTheOwnersCharacterOnEveryClient) {
    Start(2);
    bed().On(1, [&] {
        // Sent directly rather than with Hit, because ApplyDamage ignores a hit that carries the
        // target's own view id.
        bed().client(1).FindView(View(1))->SendRpc("DamageRPC", RpcTarget::All, 0,
                                                   {Value(9999.0f), Value(View(1))});
    });
    ASSERT_TRUE(bed().StepUntil([&] { return AllSeeHp(1, 0.0f); }, 60));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Copy(i, 1).IsAlive());
        EXPECT_TRUE(bed().DroppedCallWarnings(i).empty()) << "world " << i;
    }
    EXPECT_TRUE(AllSeeHp(0, kMaxHp));
}

TEST_F(HealthTest, ALateJoinerSeesTheWeaponEachCharacterShowsNow) {
    Start(2);
    // The two weapons differ from each other and from the pistol drawn at the start, so a late
    // joiner that shows a default weapon fails the test.
    bed().On(0, [&] { bed().Ours(0)->playerWeaponManager->SelectWeaponByIdRemote("ak47"); });
    bed().On(1, [&] { bed().Ours(1)->playerWeaponManager->SelectWeaponByIdRemote("sniper"); });
    bed().Step(10);
    // The new player joins only after both switches have been played out, so it has to learn the
    // current weapons from what it receives on joining.
    const std::size_t late = bed().AddPlayer();
    ASSERT_TRUE(bed().Enter(late, "match", GameMode::PvP));
    ASSERT_TRUE(bed().ChooseTeam(late, TeamID::None));
    ASSERT_TRUE(bed().StepUntil([&] { return bed().EveryoneSeesEveryone(); }));
    bed().Step(10);
    EXPECT_EQ(Copy(late, 0).playerWeaponManager->CurrentWeapon()->GetWeaponId(), "ak47");
    EXPECT_EQ(Copy(late, 1).playerWeaponManager->CurrentWeapon()->GetWeaponId(), "sniper");
    EXPECT_TRUE(
        Copy(late, 0).playerWeaponManager->CurrentWeapon()->gameObject().activeInHierarchy());
    EXPECT_TRUE(bed().DroppedCallWarnings(late).empty());
}

}  // namespace
}  // namespace sk

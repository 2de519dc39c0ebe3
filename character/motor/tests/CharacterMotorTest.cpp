/*
 * Runs several clients against one room service and compares what each world shows of the same
 * character. The tests follow a pattern: prepare settings, start a match, act inside one world
 * through bed.On, step the frames so that calls and stream records travel, then read the copies in
 * the other worlds. They cover spawn values, state for late joiners, the pose stream, and the
 * refusal of calls from a non-owner or with values out of range. Reading a copy before enough
 * steps have run would see the old state.
 */
#include "character/motor/CharacterMotor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "character/motor/tests/MotorFixture.h"
#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/ShopItem.h"
#include "platform/base/Format.h"
#include "platform/base/Mathf.h"
#include "platform/device/Preferences.h"
#include "platform/media/Renderer.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

using testing::MatchBed;
using testing::RecordingWeapon;

// Four different ids, so that in the largest run no two players share a hat and a mix-up between
// owners shows.
const std::vector<std::string> kHats{"cap", "crown", "top_hat", "cowboy_hat"};

// An item that exists but is switched off counts as not worn, and so does an empty handle; both
// give an empty text.
std::string Worn(const Handle<ShopItem>& item) {
    const ShopItem* shown = item.Get();
    return shown != nullptr && shown->gameObject().activeSelf() ? shown->id : "";
}

// Two, then four clients: every copy wears its owner's outfit, bears its
// owner's name and badge and shows its owner's skin variant.
TEST(CharacterMotorTest, EveryCopyIsDressedNamedAndBadgedFromItsOwnersValues) {
    for (std::size_t players : {2u, 4u}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        MatchBed bed(players);
        // The settings are written before the match starts, because the values are collected from
        // them when the character spawns.
        for (std::size_t j = 0; j < players; ++j) {
            Preferences& prefs = bed.world(j).preferences();
            prefs.SetString("PlayerName", j == 0 ? "Bob" : "n" + std::to_string(j));
            prefs.SetString("Hat", kHats[j % kHats.size()]);
            prefs.SetString("Smile", "beak_open");
            prefs.SetString("Tail", "tail_fox");
            // Odd players get no earring, which lets the test also catch an item that appears on a
            // copy without its owner wearing it.
            if (j % 2 == 0)
                prefs.SetString("Earring", "earring_star");
            // Player j stores j + 1, so the variants differ between players and none equals a
            // default of 0.
            prefs.SetInt("chickenTextureIndex", static_cast<int>(j) + 1);
        }
        // World 1 alone has the badge service, so the other characters must fall back to "none".
        // The object is kept across scene loads because the match starts after it is made.
        bed.On(1, [] {
            GameObject& manager = GameObject::Create("BadgeManager");
            manager.AddComponent<BadgeManager>().localBadge = PlayerBadge::YouTuber;
            Object::DontDestroyOnLoad(&manager);
        });
        ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));

        for (std::size_t i = 0; i < players; ++i) {
            for (std::size_t j = 0; j < players; ++j) {
                SCOPED_TRACE("world " + std::to_string(i) + ", character of " + std::to_string(j));
                CharacterMotor* copy = bed.CopyOf(i, j);
                ASSERT_NE(copy, nullptr);
                const std::string name = j == 0 ? "Bob" : "n" + std::to_string(j);
                const std::string team = j % 2 == 0 ? "TeamA" : "TeamB";
                EXPECT_EQ(copy->playerInfo.name, name);
                // The object name tells our own character from a peer's: player 0 is
                // "-------OurPlayer-------TeamA_Bob" in world 0 and "Player_TeamA__Bob" elsewhere,
                // with two underscores.
                EXPECT_EQ(copy->gameObject().name(),
                          i == j ? "-------OurPlayer-------" + team + "_" + name
                                 : "Player_" + team + "__" + name);
                EXPECT_EQ(copy->playerInfo.badge, j == 1 ? "YouTuber" : "none");
                EXPECT_EQ(copy->skinTextureIndex, static_cast<int>(j) + 1);
                const PlayerClothingManager& clothing = *copy->playerClothingManager;
                EXPECT_EQ(Worn(clothing.lastHat), kHats[j % kHats.size()]);
                EXPECT_EQ(Worn(clothing.lastBeak), "beak_open");
                EXPECT_EQ(Worn(clothing.lastTail), "tail_fox");
                EXPECT_EQ(Worn(clothing.lastEarring), j % 2 == 0 ? "earring_star" : "");
                // No suit was stored, so the empty value must leave the slot bare.
                EXPECT_EQ(Worn(clothing.lastSuit), "");
            }
            // A peer's skin variant never lands in this device's settings.
            EXPECT_EQ(bed.world(i).preferences().GetInt("chickenTextureIndex", -1),
                      static_cast<int>(i) + 1);
        }
        // The badge was published as the owner's player property too.
        const Player* badged = bed.client(0).GetPlayer(bed.client(1).LocalPlayer().actorNumber);
        // Asserted in two steps, since the line after them dereferences both pointers.
        ASSERT_NE(badged, nullptr);
        ASSERT_NE(badged->Property("badge"), nullptr);
        EXPECT_EQ(*badged->Property("badge")->AsString(), "YouTuber");
    }
}

TEST(CharacterMotorTest, ALateJoinerSeesEveryCharacterAndItsState) {
    MatchBed bed(2);
    testing::GiveEveryoneAPistol(bed);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    testing::DrawPistols(bed);
    bed.On(0, [&] {
        CharacterMotor& ours = *bed.Ours(0);
        // Sent buffered, so the room replays the team change to whoever enters later.
        ours.networkView()->RPC("RPC_ChangeTeam", RpcTarget::AllBuffered,
                                static_cast<int>(TeamID::TeamB));
        ours.AddKill();
        ours.AddKill();
        ours.SetScore(25);
        // Assigned directly, without a call to the peers. The late copy can show 40 only if the
        // owner's current state is sent to the newcomer.
        ours.playerInfo.hitPoints = 40.0f;
        ours.transform().SetPosition(Vector3(5, 0.05f, 7));
    });
    bed.On(1, [&] { bed.Ours(1)->AddKill(); });
    bed.Step(20);

    const std::size_t late = bed.AddPlayer();
    testing::GiveAPistol(bed, late);
    ASSERT_TRUE(bed.Enter(late, "match", GameMode::TeamFight));
    ASSERT_TRUE(bed.ChooseTeam(late, TeamID::TeamA));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneSeesEveryone(); }));
    bed.Step(30);  // past the stream delay

    CharacterMotor* first = bed.CopyOf(late, 0);
    CharacterMotor* second = bed.CopyOf(late, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Three characters are in the room by now; the list counts the two others and not the
    // newcomer's own.
    EXPECT_EQ(bed.controller(late)->Players.size(), 2u);
    EXPECT_EQ(first->myTeam, TeamID::TeamB);
    // The newcomer is in TeamA and this character moved to TeamB, so its body has to be red here.
    EXPECT_EQ(first->GetComponentInChildren<Renderer>(true)->material()->color(),
              Color(1, 0, 0, 1));
    EXPECT_EQ(first->fragsCount, 2);
    EXPECT_EQ(first->playerInfo.score, 25);
    EXPECT_EQ(first->GetHitPoints(), 40.0f);
    ASSERT_NE(first->playerWeaponManager->CurrentWeapon(), nullptr);
    EXPECT_EQ(first->playerWeaponManager->CurrentWeapon()->GetWeaponId(), "pistol");
    // The position comes through the stream, not through a call, hence a tolerance instead of
    // equality.
    EXPECT_LT(Vector3::Distance(first->transform().position(), bed.Ours(0)->transform().position()),
              0.05f);
    EXPECT_EQ(second->myTeam, TeamID::TeamB);
    EXPECT_EQ(second->fragsCount, 1);
    // Nothing in this test changes the second character's hit points, so 70 is what it started
    // with.
    EXPECT_EQ(second->GetHitPoints(), 70.0f);
    // And the others see the newcomer.
    EXPECT_EQ(bed.CopyOf(0, late)->myTeam, TeamID::TeamA);
    EXPECT_TRUE(bed.DroppedCallWarnings(late).empty());
}

// A character that joins before ours exists is owed our state: ours sends it
// once it has registered.
TEST(CharacterMotorTest, AJoinBeforeOurCharacterExistsIsAnsweredOnceItDoes) {
    // The order is the point of this test: player 0 hosts but picks no team, so it has no
    // character while player 1 spawns.
    MatchBed bed(2);
    ASSERT_TRUE(bed.Host(0, "match", GameMode::TeamFight, MapID::Dust2));
    ASSERT_TRUE(bed.Enter(1, "match", GameMode::TeamFight));
    ASSERT_TRUE(bed.ChooseTeam(1, TeamID::TeamB));
    // Waits until world 0 has listed the newcomer. Choosing a team earlier could let our character
    // exist first, and the case would go untested.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(0)->Players.size() == 1; }));
    EXPECT_EQ(bed.Ours(0), nullptr);
    // Ours has a score as soon as it is made, before it registers; only the
    // state sent to the newcomer carries it there.
    bed.On(0, [&] {
        // The handler runs while our character is being made. The kill count is set as a bare
        // field, which by itself tells no other client.
        GameController::OurPlayerCreated.Subscribe([](CharacterMotor* c) {
            c->SetScore(25);
            c->fragsCount = 3;
        });
    });
    ASSERT_TRUE(bed.ChooseTeam(0, TeamID::TeamA));
    // The score serves as the signal that the state has arrived; the kill count is checked
    // afterwards because it travels with it.
    ASSERT_TRUE(bed.StepUntil([&] {
        CharacterMotor* copy = bed.CopyOf(1, 0);
        return copy != nullptr && copy->playerInfo.score == 25;
    }));
    EXPECT_EQ(bed.CopyOf(1, 0)->fragsCount, 3);
}

// The owner walks, then stops: every copy trails it by about the stream delay
// and stands where it stopped once the delay has passed.
TEST(CharacterMotorTest, TheOwnersMovesReachEveryClientWithinTheStreamDelay) {
    // Both rates matter to the buffer: at 10 a second about two records span the 0.2 s delay, at
    // 20 about four.
    for (int rate : {20, 10}) {
        SCOPED_TRACE(std::to_string(rate) + " records a second");
        MatchBed bed(3, rate);
        ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
        bed.Step(10);
        CharacterMotor& owner = *bed.Ours(0);
        const float speed = owner.SpeedValue;
        const float frame = bed.harness.frameTime();
        // Far enough behind the owner is more than the delay, one record and a frame of walking.
        const float slack = speed * (static_cast<float>(StateBuffer::kDelay) +
                                     1.0f / static_cast<float>(rate) + 2 * frame);
        // Held input walks the owner forward, and the same field goes out in its stream records.
        owner.moveNormalDir = Vector2(0, 1);
        float widest = 0;
        for (int f = 0; f < 45; ++f) {
            bed.Step();
            for (std::size_t i : {1u, 2u}) {
                const float gap = Vector3::Distance(bed.CopyOf(i, 0)->transform().position(),
                                                    owner.transform().position());
                widest = std::max(widest, gap);
                EXPECT_LT(gap, slack) << "frame " << f << ", world " << i;
            }
        }
        // The copies do play back behind the owner.
        EXPECT_GT(widest, speed * 0.1f);
        owner.moveNormalDir = Vector2(0, 0);
        // Turns the allowed distance back into time and then into frames, rounded up with one to
        // spare. With frames of 0.02 s and 20 records a second, 0.25 s and two frames make 14.5,
        // so 16 steps.
        const int settle = static_cast<int>(std::ceil(slack / speed / frame)) + 1;
        bed.Step(settle);
        for (std::size_t i : {1u, 2u}) {
            EXPECT_LT(Vector3::Distance(bed.CopyOf(i, 0)->transform().position(),
                                        owner.transform().position()),
                      0.02f)
                << "world " << i;
            // Compared as an angle difference, so that 359.9 and 0.1 degrees count as 0.2 apart.
            EXPECT_NEAR(Mathf::DeltaAngle(bed.CopyOf(i, 0)->transform().eulerAngles().y,
                                          owner.transform().eulerAngles().y),
                        0.0f, 0.5f);
        }
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(bed.DroppedCallWarnings(i).empty()) << "world " << i;
    }
}

// What a forged or broken call would change, read on every copy.
struct Seen {
    TeamID team;
    int frags;
    int score;
    float hitPoints;
    std::string badge;
    int weaponCalls;
    // Members are compared exactly, floats included. A NaN that slipped into the hit points would
    // not even equal itself, so it fails the comparison too.
    bool operator==(const Seen&) const = default;
};

Seen Read(CharacterMotor& c) {
    // The cast gives null both for no weapon and for another kind of weapon; -1 marks these cases
    // apart from a recording weapon that was called zero times.
    auto* weapon = dynamic_cast<RecordingWeapon*>(c.playerWeaponManager->CurrentWeapon());
    return {c.myTeam,         c.fragsCount,       c.playerInfo.score,
            c.GetHitPoints(), c.playerInfo.badge, weapon != nullptr ? weapon->calls : -1};
}

// The sender here is a real member of the room who does not own the character, so the refusal has
// to rest on who sent the call.
TEST(CharacterMotorTest, ForgedCallsFromANonOwnerChangeNothing) {
    MatchBed bed(3);
    testing::GiveEveryoneAPistol(bed);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    testing::DrawPistols(bed);
    bed.Step(5);
    // One snapshot per world, because each copy is later compared with its own earlier state
    // rather than with the owner's.
    const Seen before[3] = {Read(*bed.CopyOf(0, 0)), Read(*bed.CopyOf(1, 0)),
                            Read(*bed.CopyOf(2, 0))};
    const Vector3 p(1, 2, 3);
    struct Call {
        const char* name;
        ValueArray args;
    };
    // The team change carries a valid team, and the weapon calls finite vectors and numbers, so a
    // range check would not explain their refusal.
    const std::vector<Call> calls{
        {"UpdStateOnNew", {Value(1.0f), Value(50), Value(500), Value(-1), Value(""), Value("")}},
        {"SyncBadgeRPC", {Value("Developer")}},
        {"SynsPropsR", {Value(9), Value(9), Value(9), Value(99)}},
        {"RPC_ChangeTeam", {Value(static_cast<std::int32_t>(TeamID::TeamB))}},
        {"StartShootRPC", {Value(0.0f)}},
        {"StopShootingRPC", {}},
        {"PushBulletRPC", {Value(p), Value(p), Value(0.0f)}},
        {"ThrowBulletRPC", {Value(p), Value(p), Value(5.0f)}},
        {"ThrowGrenadeRPC", {Value(std::uint8_t{2})}},
        {"ThrowGrenadeEvR", {Value(p), Value(p), Value(std::uint8_t{2})}},
    };
    // World 1 sends every call on world 0's character, to everyone.
    const int victim = bed.Ours(0)->GetViewId();
    bed.On(1, [&] {
        // A view has the same id in every world, which is how world 1 reaches its copy of player
        // 0's character.
        NetworkView* view = bed.client(1).FindView(victim);
        for (const Call& call : calls)
            view->SendRpc(call.name, RpcTarget::AllBuffered, 0, call.args);
        // The character's ownership is fixed: asking for it changes nothing.
        view->RequestOwnership();
    });
    bed.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        // World 1 is checked as well, since it delivers the calls to itself.
        EXPECT_EQ(Read(*bed.CopyOf(i, 0)), before[i]) << "world " << i;
        EXPECT_EQ(bed.client(i).FindView(victim)->ownerActor(),
                  bed.client(0).LocalPlayer().actorNumber);
    }
    int forged = 0;
    // World 2 neither sent the calls nor owns the character. It must log one refusal for each of
    // the ten, so a call lost on the way would fail the test as well.
    for (const LogEntry& entry : bed.world(2).log().Entries())
        forged += Format::Contains(entry.text, "Forged remote call") ? 1 : 0;
    // The sender runs its own All calls too, and refuses them as well.
    EXPECT_EQ(forged, static_cast<int>(calls.size()));
    // A late joiner gets them from the call buffer and refuses them too.
    const std::size_t late = bed.AddPlayer();
    testing::GiveAPistol(bed, late);
    ASSERT_TRUE(bed.Enter(late, "match", GameMode::TeamFight));
    // The newcomer picks no team and has no character of its own, so the wait is for the victim's
    // copy to have started.
    ASSERT_TRUE(bed.StepUntil([&] {
        NetworkView* copy = bed.client(late).FindView(victim);
        return copy != nullptr && copy->GetComponent<CharacterMotor>()->started();
    }));
    bed.Step(3);
    const CharacterMotor& seen = *bed.client(late).FindView(victim)->GetComponent<CharacterMotor>();
    // Compared with the values of a fresh character: had the buffered calls been obeyed, the team
    // would be TeamB and the badge "Developer".
    EXPECT_EQ(seen.myTeam, TeamID::TeamA);
    EXPECT_EQ(seen.fragsCount, 0);
    EXPECT_EQ(seen.playerInfo.badge, "none");
    EXPECT_TRUE(bed.world(late).log().Contains("Forged remote call", LogLevel::Warning));
}

// Here the owner itself sends the calls, so they pass the ownership check and only the check of
// the values can stop them.
TEST(CharacterMotorTest, TheOwnersValuesOutOfRangeAreDroppedWithAWarning) {
    MatchBed bed(2);
    testing::GiveEveryoneAPistol(bed);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    testing::DrawPistols(bed);
    bed.Step(5);
    const Seen before = Read(*bed.CopyOf(1, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 bad(inf, 0, 0);
    struct Call {
        const char* name;
        ValueArray args;
    };
    // The second call pairs a legal 10 hit points with a count of -4. As the copy must keep its
    // hit points, one bad value has to reject the whole call.
    const std::vector<Call> calls{
        {"UpdStateOnNew", {Value(nan), Value(1), Value(1), Value(-1), Value(""), Value("")}},
        {"UpdStateOnNew", {Value(10.0f), Value(-4), Value(1), Value(-1), Value(""), Value("")}},
        {"SynsPropsR", {Value(1), Value(-1), Value(1), Value(1)}},
        {"RPC_ChangeTeam", {Value(9)}},
        {"RPC_ChangeTeam", {Value(-1)}},
        {"StartShootRPC", {Value(nan)}},
        {"PushBulletRPC", {Value(bad), Value(Vector3()), Value(0.0f)}},
        {"ThrowBulletRPC", {Value(Vector3()), Value(Vector3()), Value(inf)}},
        {"ThrowGrenadeEvR", {Value(Vector3(nan, 0, 0)), Value(Vector3()), Value(std::uint8_t{2})}},
    };
    const int view = bed.Ours(0)->GetViewId();
    bed.On(0, [&] {
        // Sent to the others only, so the owner does not run the broken calls on its own
        // character.
        for (const Call& call : calls)
            bed.client(0).FindView(view)->SendRpc(call.name, RpcTarget::Others, 0, call.args);
    });
    bed.Step(10);
    EXPECT_EQ(Read(*bed.CopyOf(1, 0)), before);
    int dropped = 0;
    for (const LogEntry& entry : bed.world(1).log().Entries())
        dropped += Format::Contains(entry.text, "a value is out of range") ? 1 : 0;
    // Nine calls, nine warnings: a call that was dropped silently, or never arrived, breaks the
    // count.
    EXPECT_EQ(dropped, static_cast<int>(calls.size()));
}

TEST(CharacterMotorTest, BrokenStateRecordsAreDroppedAndTheCopyStaysPut) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    bed.Step(20);
    CharacterMotor& copy = *bed.CopyOf(1, 0);
    const Vector3 before = copy.transform().position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first four have the right shape and fail the range check: a NaN position, one too far
    // out, a NaN yaw and an input of 5. The last two fail on shape, one lacking the spine value
    // and one with a text for the position.
    const std::vector<ValueArray> records{
        {Value(Vector3(nan, 0, 0)), Value(0.0f), Value(Vector2()), Value(0.0f)},
        {Value(Vector3(0, 1e9f, 0)), Value(0.0f), Value(Vector2()), Value(0.0f)},
        {Value(Vector3()), Value(nan), Value(Vector2()), Value(0.0f)},
        {Value(Vector3()), Value(0.0f), Value(Vector2(5, 0)), Value(0.0f)},
        {Value(Vector3()), Value(0.0f), Value(Vector2())},
        {Value("not a position"), Value(0.0f), Value(Vector2()), Value(0.0f)},
    };
    bed.On(1, [&] {
        for (const ValueArray& record : records) {
            // No frame is stepped inside this block, so no genuine record can arrive between the
            // two readings of the size.
            const std::size_t kept = copy.stateBuffer.size();
            ViewStream stream(record);
            copy.OnSerializeView(stream, RpcInfo{});
            EXPECT_EQ(copy.stateBuffer.size(), kept);
        }
    });
    // The owner stands still, so its own records keep the copy where it was.
    bed.Step(15);
    EXPECT_LT(Vector3::Distance(copy.transform().position(), before), 0.01f);
    // Looks for one warning and does not count six, because the records come within the same
    // second and the warnings are limited to one per interval.
    EXPECT_TRUE(bed.world(1).log().Contains("State stream of character", LogLevel::Warning));
}

TEST(CharacterMotorTest, TenThousandTeamChangesLeaveOneBufferedCallAndALateJoinerGetsTheLast) {
    MatchBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    // Starting the match may leave buffered calls of its own, so the result is measured against
    // this count.
    const std::size_t buffered = bed.service.BufferedCallCount("match");
    const int view = bed.Ours(0)->GetViewId();
    // Within the service's per-client rate, a few a frame.
    constexpr int kChanges = 10000;
    // Eight a frame spread the 10000 changes over 1250 frames.
    constexpr int kPerFrame = 8;
    for (int sent = 0; sent < kChanges;) {
        bed.On(0, [&] {
            for (int k = 0; k < kPerFrame && sent < kChanges; ++k, ++sent) {
                // The last change has number 9999, which is odd, so the final team is TeamB.
                const TeamID team = sent % 2 == 0 ? TeamID::TeamA : TeamID::TeamB;
                bed.client(0).FindView(view)->RPC("RPC_ChangeTeam", RpcTarget::AllBuffered,
                                                  static_cast<int>(team));
            }
        });
        bed.Step();
    }
    bed.Step(5);
    // Repeated calls replace one another in the buffer; otherwise a newcomer would have to replay
    // 10000 of them.
    EXPECT_EQ(bed.service.BufferedCallCount("match"), buffered + 1);
    EXPECT_EQ(bed.CopyOf(1, 0)->myTeam, TeamID::TeamB);
    // Shows that no change was refused for its rate. A small buffer would prove little if the
    // calls had been turned away.
    EXPECT_EQ(bed.service.stats().rateLimited, 0u);

    const std::size_t late = bed.AddPlayer();
    ASSERT_TRUE(bed.Enter(late, "match", GameMode::TeamFight));
    ASSERT_TRUE(bed.StepUntil([&] {
        // The view is unknown to the newcomer for the first frames, so the lookup is tested before
        // its component is read.
        CharacterMotor* copy = bed.client(late).FindView(view) != nullptr
                                   ? bed.client(late).FindView(view)->GetComponent<CharacterMotor>()
                                   : nullptr;
        return copy != nullptr && copy->started();
    }));
    bed.Step(3);
    CharacterMotor* copy = bed.client(late).FindView(view)->GetComponent<CharacterMotor>();
    // One replayed call is enough to give the newcomer the final team and the body colour that
    // goes with it.
    EXPECT_EQ(copy->myTeam, TeamID::TeamB);
    EXPECT_EQ(copy->GetComponentInChildren<Renderer>(true)->material()->color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(bed.DroppedCallWarnings(late).empty());
}

}  // namespace
}  // namespace sk

// The chick-jump race: a run timed on the racer's own client, its best time
// kept in the cloud statistics, its coins and the result line in every chat.
#include <gtest/gtest.h>

#include <mutex>

#include "content/maps/MapSceneBuilder.h"
#include "core/catalogue/LocalStore.h"
#include "core/session/PlayerDataManager.h"
#include "match/chat/ChatController.h"
#include "match/controller/testing/MatchBed.h"
#include "match/race/ChickJumpController.h"
#include "match/race/ChickJumpCourse.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/GameObject.h"

namespace sk {
namespace {

using testing::MatchBed;

TEST(ChickJumpFormatTest, TimesAndRewards) {
    struct Case {
        float seconds;
        const char* text;
        int coins;
    };
    // Hours are dropped: 3725.5 s is 62 whole minutes, shown as 02, then 05.50. The coins use
    // whole seconds only, so 45.9 counts as 45 and gives 45 + 75 = 120, while 0.5 counts as 0 and
    // gives the full 45 + 120 = 165.
    const Case cases[] = {
        {65.237f, "01:05.23", 45 + 55}, {45.9f, "00:45.90", 120}, {120.0f, "02:00.00", 45},
        {150.5f, "02:30.50", 45},       {0.5f, "00:00.50", 165},  {3725.5f, "02:05.50", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ChickJumpController::FormatTime(c.seconds), c.text);
        EXPECT_EQ(ChickJumpController::Reward(45, c.seconds), c.coins);
    }
}

// Two clients play a match on the course. Client 1 is the racer with a signed-in account, client 0
// is the other player in the room, and runs are driven by placing characters in the trigger
// volumes.
class ChickJumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The part is registered once per process, while SetUp runs again for each test.
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("ChickJump", [](World& w) { ChickJumpCourse::AddObjects(w); });
        });
        core = sk::testing::OpenCore(sk::testing::QuickCoreSettings(folder.path() / "cloud.db"));
        ASSERT_NE(core, nullptr);
        auto session = core->SignUp("racer", sk::testing::kGoodPassword);
        ASSERT_TRUE(session.ok());
        playerId = session.value().playerId;
        bed = std::make_unique<MatchBed>(2);
        ASSERT_TRUE(bed->StartMatch(GameMode::ChickJump, MapID::Dust2));
        // Racer 1 is signed in with its statistics.
        bed->On(1, [&] {
            CloudServices& cloud = bed->world(1).Service<CloudServices>();
            cloud.UseEmbedded(core, EmbeddedCloudMode::Inline);
            started = std::make_unique<Future<CloudStatus>>(cloud.Initialize());
        });
        ASSERT_TRUE(bed->StepUntil([&] { return started->IsReady(); }));
        bed->On(1, [&] {
            CloudServices& cloud = bed->world(1).Service<CloudServices>();
            signedIn = std::make_unique<Future<CloudStatus>>(
                cloud.Auth().SignIn("racer", sk::testing::kGoodPassword));
            stats = &GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
        });
        ASSERT_TRUE(bed->StepUntil([&] { return signedIn->IsReady(); }));
        ASSERT_TRUE(signedIn->Value().ok());
    }
    ChickJumpController& Race(std::size_t i) {
        return *ChickJumpController::instance.Get(bed->world(i)).Get();
    }
    void Touch(std::size_t i, Vector3 at) {
        bed->On(i, [&] { bed->Ours(i)->transform().SetPosition(at); });
        bed->Step(3);
    }
    Vector3 FinishFloor() {
        const Vector3 c = ChickJumpCourse::FinishCenter();
        // The finish centre is at height 3.8, so this is 2.9: inside the volume and 0.1 above the
        // platform's top.
        return {c.x, c.y - 0.9f, c.z};
    }
    // One run of client 1 that the clock says took `seconds`.
    void Run(float seconds) {
        Touch(1, ChickJumpCourse::kStart);
        ASSERT_TRUE(Race(1).isRunning);
        // Replaces the time measured so far. The exact times expected by the tests hold only if
        // the finish fires before Update adds another frame.
        Race(1).elapsed = seconds;
        Touch(1, FinishFloor());
        ASSERT_FALSE(Race(1).isRunning);
    }
    // Empty while there is no chat or no line yet, so callers can poll it.
    std::string LastLine(std::size_t i) {
        ChatController* chat = ChatController::Instance.Get(bed->world(i)).Get();
        return chat != nullptr && !chat->lines.empty() ? chat->lines.back().text : "";
    }
    // Reads the core itself, not the client's copy. A failed load, a missing key or a value that
    // is no number reads as 0, so polling can begin before the write arrives.
    double StoredBest() {
        auto all = core->OperatorLoadAll(playerId);
        if (!all.ok() || all.value().count("bestChickJumpTime") == 0)
            return 0;
        return all.value().at("bestChickJumpTime").TryDouble().value_or(0);
    }

    // Declared first so it is destroyed last: members go in reverse order, and the core's database
    // file lies in this folder.
    sk::testing::TempFolder folder;
    std::shared_ptr<CloudServiceCore> core;
    std::string playerId;
    std::unique_ptr<MatchBed> bed;
    std::unique_ptr<Future<CloudStatus>> started;
    std::unique_ptr<Future<CloudStatus>> signedIn;
    // Belongs to an object in client 1's world, so it is valid only while bed lives.
    PlayerDataManager* stats = nullptr;
};

TEST_F(ChickJumpTest, ARecordRunIsKeptOnceInTheCloudPaysItsCoinsAndIsAnnouncedToEveryone) {
    const int coins = LocalStore::balance.Get(bed->world(1));
    Run(45.9f);
    EXPECT_EQ(LocalStore::balance.Get(bed->world(1)), coins + 120);
    EXPECT_FLOAT_EQ(stats->BestChickJumpTime(), 45.9f);
    // 45.9f widened to double is not exactly 45.9, hence the tolerance.
    ASSERT_TRUE(bed->StepUntil([&] { return std::abs(StoredBest() - 45.9) < 1e-3; }));
    // The chat shows a room's system line without its colour tags.
    const std::string line = "🔥 НОВЫЙ РЕКОРД! Игрок n1 прошёл паркур за 00:45.90!";
    ASSERT_TRUE(bed->StepUntil([&] { return LastLine(0) == line && LastLine(1) == line; }));
    EXPECT_TRUE(bed->Ours(1)->isPaused);

    // A slower run: no record, the red line, the cloud keeps the best.
    Run(50.2f);
    // 50.2 s counts as 50, so this run adds 45 + 70 = 115.
    EXPECT_EQ(LocalStore::balance.Get(bed->world(1)), coins + 120 + 115);
    const std::string plain = "Игрок n1 прошёл паркур за 00:50.20!";
    ASSERT_TRUE(bed->StepUntil([&] { return LastLine(0) == plain && LastLine(1) == plain; }));
    // Leaves time for a mistaken late write to reach the cloud before the best is checked.
    bed->Step(10);
    EXPECT_FLOAT_EQ(stats->BestChickJumpTime(), 45.9f);
    EXPECT_NEAR(StoredBest(), 45.9, 1e-3);
}

TEST_F(ChickJumpTest, OnlyOurOwnCharacterStartsAndFinishesOurRun) {
    // Another player's character at our start: nothing here but the log line.
    Touch(0, ChickJumpCourse::kStart);
    bed->Step(10);
    EXPECT_FALSE(Race(1).isRunning);
    // Calls the handler directly with client 1's copy of client 0's character. The line looked for
    // below comes from the ownership check, so tag and view must have passed first.
    bed->On(1, [&] { Race(1).OnStartTriggered(*bed->CopyOf(1, 0)->characterController); });
    EXPECT_FALSE(Race(1).isRunning);
    bool logged = false;
    for (const LogEntry& entry : bed->world(1).log().Entries())
        logged = logged || entry.text.find("не локальному") != std::string::npos;
    EXPECT_TRUE(logged);
    // The same touch did start a run on the client that owns the character.
    EXPECT_TRUE(Race(0).isRunning);
    // The finish without a started run changes nothing.
    const int coins = LocalStore::balance.Get(bed->world(1));
    Touch(1, FinishFloor());
    EXPECT_FALSE(Race(1).isRunning);
    EXPECT_EQ(LocalStore::balance.Get(bed->world(1)), coins);
    EXPECT_EQ(stats->BestChickJumpTime(), 0.0f);
}

}  // namespace
}  // namespace sk

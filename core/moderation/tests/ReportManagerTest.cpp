/*
 * Follows a player report from SendReport to the events stored on the cloud core, and checks the
 * cases in which nothing may be sent. Reports flushes the client's queue and lists what arrived,
 * so the tests judge stored events and not just log lines. The reporter's id is held in the
 * GameSession that SignUp fills, and the tests edit it to play a player who is signed out locally.
 * GetInstance makes a manager when none is placed.
 */
#include "core/moderation/ReportManager.h"

#include <string>
#include <vector>

#include "core/moderation/tests/ModerationTestSupport.h"
#include "platform/base/Format.h"

namespace sk {
namespace {

class ReportManagerTest : public testing::ModerationFixture {
protected:
    std::vector<StoredEvent> Reports() {
        // Events wait in a queue on the client; unless the flush is awaited, the core may not have
        // them yet.
        auto flushed = cloud().Analytics().Flush();
        Await(flushed);
        return core_->ListEvents(std::string("player_report"));
    }
};

TEST_F(ReportManagerTest, ReportBecomesOneAnalyticsEvent) {
    std::string me = SignUp();
    ReportManager* reports = ReportManager::GetInstance();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->gameObject().name(), "ReportManager");
    EXPECT_EQ(ReportManager::GetInstance(), reports);
    // Five frames of 0.1 s, enough for start-up to finish and switch collecting on.
    StepSeconds(0.5f);
    EXPECT_TRUE(cloud().Analytics().collecting());

    struct Case {
        const char* target;
        const char* reason;
    };
    const Case cases[] = {
        {"target-a", "Читы | Комментарий: летает по карте"},
        {"target-b", ""},  // an empty reason still goes out
    };
    for (const Case& c : cases)
        reports->SendReport(c.target, c.reason);
    EXPECT_TRUE(world().log().Contains("[ReportManager] УСПЕХ! Жалоба сохранена в аналитике."));
    auto stored = Reports();
    ASSERT_EQ(stored.size(), 2u);
    // Pairs events with cases by index, which relies on the core listing them in the order they
    // were sent.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& p = stored[i].parameters;
        // The exact count makes an extra parameter fail as well as a missing one.
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p.at("reporter_id").Text(), me);
        EXPECT_EQ(p.at("target_id").Text(), cases[i].target);
        EXPECT_EQ(p.at("report_reason").Text(), cases[i].reason);
    }
}

TEST_F(ReportManagerTest, SelfReportsAndSignedOutReportsSendNothing) {
    ReportManager* reports = ReportManager::GetInstance();
    Initialize();
    reports->SendReport("anyone", "toxic");  // no session at all
    EXPECT_TRUE(world().log().Contains("[ReportManager] Вы не авторизованы!", LogLevel::Error));

    std::string me = SignUp();
    // The cloud sign-in is untouched; the empty id in the session is enough to refuse the report.
    GameSession::GetInstance()->userId.clear();  // signed out locally
    // Drops the same message from the first attempt, which would satisfy the next check.
    world().log().Clear();
    reports->SendReport("anyone", "toxic");
    EXPECT_TRUE(world().log().Contains("[ReportManager] Вы не авторизованы!", LogLevel::Error));

    GameSession::GetInstance()->userId = me;
    reports->SendReport(me, "myself");
    EXPECT_TRUE(world().log().Contains("[ReportManager] Нельзя отправить жалобу на самого себя!",
                                       LogLevel::Warning));
    // Read before Reports flushes, while a wrongly queued event would still be counted.
    EXPECT_EQ(cloud().Analytics().QueuedEvents(), 0u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ReportManagerTest, OverlongReasonIsCutNotLost) {
    SignUp();
    std::string comment;
    // This letter is one UTF-16 unit but two bytes in UTF-8, so the comment has 3000 units in 6000
    // bytes. The cut is measured in units and must not split a letter.
    for (int i = 0; i < 3000; ++i)
        comment += "ж";
    ReportManager::GetInstance()->SendReport("target", comment);
    auto stored = Reports();
    ASSERT_EQ(stored.size(), 1u);
    std::string reason = stored[0].parameters.at("report_reason").Text();
    EXPECT_EQ(Format::Utf16Length(reason), ReportManager::kMaxReasonUnits);
    EXPECT_TRUE(Format::IsValidUtf8(reason));
}

TEST_F(ReportManagerTest, FindsAPlacedManagerAndKeepsOne) {
    GameObject& placed = world().CreateGameObject("Placed");
    auto& manager = placed.AddComponent<ReportManager>();
    // A manager already in the scene is used instead of a new one.
    EXPECT_EQ(ReportManager::GetInstance(), &manager);
    world().CreateGameObject("Extra").AddComponent<ReportManager>();
    h_.StepFrames(1);
    EXPECT_EQ(world().Find("Extra"), nullptr);
    EXPECT_EQ(world().Find("ReportManager"), nullptr);  // nothing new was made
    Object::DestroyImmediate(&placed);
    // With the placed one destroyed, the call makes a new manager on an object of the default
    // name.
    ReportManager* made = ReportManager::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "ReportManager");
}

TEST_F(ReportManagerTest, FailedStartUpIsLogged) {
    faults_->Fail(CloudCall::Initialize, CloudErrorCode::Unreachable, "cloud down", 1);
    ReportManager::GetInstance();
    StepSeconds(0.5f);
    EXPECT_TRUE(world().log().Contains("[ReportManager] Ошибка инициализации: cloud down",
                                       LogLevel::Error));
    // Collecting is switched on only by a start-up that succeeds.
    EXPECT_FALSE(cloud().Analytics().collecting());
}

}  // namespace
}  // namespace sk

#include "app/roomserver/CloudUserVerifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>

#include <unistd.h>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudSessionVerifier.h"

namespace sk {
namespace {

class CloudUserVerifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs each test as its own process, in parallel: one file per test and process.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("roomserver_verifier_" + std::string(info->name()) + "_" +
                 std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path_);
        CloudCoreSettings settings;
        settings.databasePath = path_;
        settings.hashing = PasswordHashSettings::Minimum();
        auto core = CloudServiceCore::Open(settings);
        ASSERT_TRUE(core);
        core_ = core.value();
        auto session = core_->SignUp("alice", "Correct-Horse-7");
        ASSERT_TRUE(session);
        session_ = session.value();
    }
    void TearDown() override {
        core_.reset();
        std::filesystem::remove(path_);
    }

    std::filesystem::path path_;
    std::shared_ptr<CloudServiceCore> core_;
    CloudSession session_;
};

TEST_F(CloudUserVerifierTest, KnowsTheUserOfALiveSessionOnly) {
    CloudUserVerifier verifier(CloudSessionVerifier::InProcess(core_));
    EXPECT_EQ(verifier.Verify(session_.token), session_.playerId);
    EXPECT_FALSE(verifier.Verify("not-a-session"));
    EXPECT_FALSE(verifier.Verify(""));
    // A ban ends the account's sessions: the room service lets the token in no more.
    ASSERT_TRUE(core_->Ban("alice", "cheating").ok());
    EXPECT_FALSE(verifier.Verify(session_.token));
}

TEST_F(CloudUserVerifierTest, AsynchronousChecksAnswerEachCallerOnce) {
    CloudUserVerifier verifier(CloudSessionVerifier::InProcess(core_));
    std::promise<std::optional<std::string>> good, bad;
    verifier.VerifyAsync(session_.token,
                         [&](std::optional<std::string> id) { good.set_value(id); });
    verifier.VerifyAsync("nope", [&](std::optional<std::string> id) { bad.set_value(id); });
    EXPECT_EQ(good.get_future().get(), session_.playerId);
    EXPECT_EQ(bad.get_future().get(), std::nullopt);
}

TEST_F(CloudUserVerifierTest, AFullQueueRefusesAtOnce) {
    CloudUserVerifier verifier(CloudSessionVerifier::InProcess(core_), 0);
    bool called = false;
    std::optional<std::string> answer = "unset";
    verifier.VerifyAsync(session_.token, [&](std::optional<std::string> id) {
        called = true;
        answer = id;
    });
    EXPECT_TRUE(called);  // answered inside the call, nothing queued
    EXPECT_EQ(answer, std::nullopt);
}

}  // namespace
}  // namespace sk

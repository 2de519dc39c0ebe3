#include "app/roomserver/CloudUserVerifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    verifier.VerifyAsync(
        session_.token, [&](UserVerifier::Result r) { good.set_value(r.userId); }, nullptr);
    verifier.VerifyAsync(
        "nope", [&](UserVerifier::Result r) { bad.set_value(r.userId); }, nullptr);
    EXPECT_EQ(good.get_future().get(), session_.playerId);
    EXPECT_EQ(bad.get_future().get(), std::nullopt);
}

TEST_F(CloudUserVerifierTest, AFullQueueAnswersBusyAtOnce) {
    CloudUserVerifier verifier(CloudSessionVerifier::InProcess(core_), 0);
    bool called = false;
    UserVerifier::Result answer("unset");
    verifier.VerifyAsync(
        session_.token,
        [&](UserVerifier::Result r) {
            called = true;
            answer = r;
        },
        nullptr);
    EXPECT_TRUE(called);       // answered inside the call, nothing queued
    EXPECT_TRUE(answer.busy);  // not "invalid": the token was never looked at
    EXPECT_EQ(answer.userId, std::nullopt);
}

// Checks that take 200 ms each, like a slow cloud server.
struct SlowChecks {
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::atomic<int> made{0};
    CloudUserVerifier::Check Make() {
        return [this](std::string_view token) -> std::optional<std::string> {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            --running;
            ++made;
            return std::string(token);
        };
    }
};

TEST(CloudUserVerifierWorkers, ChecksRunSeveralAtATimeAndThoseOfGoneClientsAreDropped) {
    SlowChecks slow;
    std::vector<CloudUserVerifier::Check> checks;
    for (int i = 0; i < 4; ++i) {
        checks.push_back(slow.Make());
    }
    CloudUserVerifier verifier(std::move(checks), 64);
    std::mutex mutex;
    std::vector<UserVerifier::Result> answers;
    std::condition_variable done;
    auto gone = std::make_shared<std::atomic<bool>>(true);  // its client has left
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 8; ++i) {
        verifier.VerifyAsync(
            "user" + std::to_string(i),
            [&](UserVerifier::Result r) {
                std::lock_guard lock(mutex);
                answers.push_back(r);
                done.notify_all();
            },
            i == 7 ? gone : nullptr);
    }
    std::unique_lock lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() == 8; }));
    const auto took = std::chrono::steady_clock::now() - start;
    // Seven real checks on four workers: two rounds of 200 ms, not seven.
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_EQ(slow.most.load(), 4);
    EXPECT_EQ(slow.made.load(), 7);
    int users = 0;
    for (const auto& a : answers) {
        users += a.userId ? 1 : 0;
    }
    EXPECT_EQ(users, 7);
}

}  // namespace
}  // namespace sk

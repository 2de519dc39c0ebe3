/*
 * Checks the on-screen log copy: order and layout of lines, the enabled switch, the line limit,
 * and delivery from other threads. Messages logged on the test's own thread show at once, while
 * those from a worker need a frame step.
 */
#include "core/diagnostics/LogListener.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Puts a label and a listener on one object. The harness is declared before the scope because
// members are built in declaration order and the scope needs the harness's world.
class LogListenerTest : public ::testing::Test {
protected:
    LogListenerTest() : scope_(h_.world()) {
        GameObject& go = h_.world().CreateGameObject("Console");
        label_ = &go.AddComponent<Text>();
        listener_ = &go.AddComponent<LogListener>();
        listener_->log = label_;
    }
    testing::WorldHarness h_;
    World::Scope scope_;
    Text* label_ = nullptr;
    LogListener* listener_ = nullptr;
};

TEST_F(LogListenerTest, ShowsMessagesInArrivalOrderEachOnItsOwnLine) {
    Debug::Log("first");
    Debug::LogWarning("second");
    Debug::LogError("third");
    EXPECT_EQ(label_->text(), "\nfirst\nsecond\nthird");
    EXPECT_EQ(listener_->output, "third");
    EXPECT_EQ(listener_->stack, "");
}

TEST_F(LogListenerTest, OnlyListensWhileEnabled) {
    Debug::Log("on");
    // Disabling removes the registration but keeps the collected lines, so "on" is still there
    // afterwards.
    listener_->SetEnabled(false);
    Debug::Log("off");
    listener_->SetEnabled(true);
    Debug::Log("on again");
    EXPECT_EQ(label_->text(), "\non\non again");
}

TEST_F(LogListenerTest, KeepsABoundedNumberOfLines) {
    listener_->maxLines = 3;
    for (int i = 1; i <= 5; ++i)
        Debug::Log("line " + std::to_string(i));
    EXPECT_EQ(label_->text(), "\nline 3\nline 4\nline 5");
}

TEST_F(LogListenerTest, LinesFromOtherThreadsArriveOnTheMainThread) {
    World& world = h_.world();
    std::thread worker([&world] { world.log().Info("from a worker"); });
    // After the join the log call has surely finished, so the empty label shows that the line is
    // waiting, not late.
    worker.join();
    EXPECT_EQ(label_->text(), "");
    h_.StepFrames(1);
    EXPECT_EQ(label_->text(), "\nfrom a worker");

    // Destroyed before the posted line arrives: it is dropped, nothing breaks.
    std::thread late([&world] { world.log().Info("too late"); });
    late.join();
    Object::DestroyImmediate(&listener_->gameObject());
    h_.StepFrames(1);
}

}  // namespace
}  // namespace sk

/*
 * Checks futures, promises and the coroutines that wait on them. A task or routine is started
 * inside Run, suspends on a future or a frame wait, and is resumed by a later StepFrames, even
 * when the promise was resolved earlier or on another thread. The small coroutines at the top are
 * the building blocks that the tests chain together.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Records where and when its routine resumed; value 0 and frame -1 mean it has not.
struct Waiter : MonoBehaviour {
    std::thread::id resumedOn;
    std::int64_t resumedFrame = -1;
    int value = 0;
    bool inFrame = false;
    Routine Await(Future<int> f) {
        value = co_await f;
        resumedOn = std::this_thread::get_id();
        resumedFrame = Time::frameCount();
        inFrame = world().inFrame();
    }
};

Task<int> AddOne(Future<int> f) {
    int v = co_await f;
    co_return v + 1;
}

Task<int> Twice(Future<int> f) {
    int a = co_await AddOne(f);
    co_return a * 2;
}

// Keeps a reference to out across the wait, so the vector must outlive the task.
Task<> Note(Future<int> f, std::vector<int>& out) {
    out.push_back(co_await f);
}

Task<int> Throws(Future<int> f) {
    co_await f;
    throw std::runtime_error("task failed");
}

TEST(FutureTest, ResolvedFromAnotherThreadResumesOnTheMainThreadDuringAFrame) {
    testing::WorldHarness h(1);
    Waiter* w = nullptr;
    Promise<int> p;
    h.Run(0, [&] {
        w = &GameObject::Create("w").AddComponent<Waiter>();
        w->StartCoroutine(w->Await(p.future()));
    });
    h.StepFrames(2);
    // The thread gets a copy of the promise that shares its state with p, which is why
    // p.Resolve(8) further down is refused. Joining first makes sure the result is in before the
    // checks.
    std::thread([p] { p.Resolve(7); }).join();
    EXPECT_EQ(w->value, 0);  // nothing runs outside a frame
    h.StepFrames(1);
    EXPECT_EQ(w->value, 7);
    EXPECT_EQ(w->resumedOn, std::this_thread::get_id());
    // Two frames ran before the result came, so the routine resumes in the third.
    EXPECT_EQ(w->resumedFrame, 3);
    EXPECT_TRUE(w->inFrame);
    EXPECT_FALSE(p.Resolve(8));  // the first result wins
}

TEST(FutureTest, TasksChainAndVoidTasksRun) {
    testing::WorldHarness h(1);
    Promise<int> p;
    Task<int> t;
    std::vector<int> seen;
    h.Run(0, [&] {
        t = Twice(p.future());
        Note(p.future(), seen);  // left to run by itself
    });
    EXPECT_FALSE(t.IsReady());
    p.Resolve(4);
    h.StepFrames(1);
    ASSERT_TRUE(t.IsReady());
    // AddOne turns 4 into 5 and Twice doubles it to 10.
    EXPECT_EQ(t.Value(), 10);
    EXPECT_EQ(seen, (std::vector<int>{4}));
}

Task<> WaitSignal(Future<void> signal, int& steps) {
    ++steps;
    co_await signal;
    ++steps;
}

Task<int> AfterSignal(Future<void> signal, int& steps) {
    co_await WaitSignal(signal, steps);
    co_return steps * 100;
}

TEST(FutureTest, VoidPromisesAndVoidTasksChain) {
    testing::WorldHarness h(1);
    Promise<void> signal;
    int steps = 0;
    Task<int> t;
    h.Run(0, [&] { t = AfterSignal(signal.future(), steps); });
    // The task already ran up to its first wait when it was called, before any frame.
    EXPECT_EQ(steps, 1);
    h.StepFrames(2);
    EXPECT_FALSE(t.IsReady());
    EXPECT_TRUE(signal.Resolve());
    EXPECT_FALSE(signal.Resolve());
    h.StepFrames(1);
    ASSERT_TRUE(t.IsReady());
    // Both increments are done by the time AfterSignal goes on, so the result is 2 * 100.
    EXPECT_EQ(t.Value(), 200);
}

// Waits up to `limit` seconds for a flag, one frame at a time.
Task<bool> WaitForFlag(const bool& flag, float limit) {
    const float start = Time::time();
    while (!flag) {
        // Reached only while the flag is unset, so a flag raised on the deadline frame still
        // counts as found.
        if (Time::time() - start >= limit)
            co_return false;
        co_await NextFrame{};
    }
    co_return true;
}

// Logs the frame number after each kind of wait, to show which frame it resumed in. The gate is
// read by reference and must outlive the task.
Task<std::vector<std::string>> Steps(bool& gate) {
    std::vector<std::string> out;
    co_await WaitForSeconds{0.1f};
    out.push_back("seconds@" + std::to_string(Time::frameCount()));
    co_await WaitUntil{[&gate] { return gate; }};
    out.push_back("until@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    out.push_back("eof@" + std::to_string(Time::frameCount()));
    co_return out;
}

TEST(FutureTest, TasksUseFrameWaitsLikeRoutines) {
    testing::WorldHarness h(1, 0.02f);
    bool flag = false;
    bool gate = false;
    Task<bool> found;
    Task<bool> timedOut;
    Task<std::vector<std::string>> steps;
    // Stays false, so the task that watches it can end only by its time limit.
    bool never = false;
    h.Run(0, [&] {
        found = WaitForFlag(flag, 4.0f);
        timedOut = WaitForFlag(never, 0.5f);
        steps = Steps(gate);
    });
    h.StepFrames(10);
    flag = true;
    gate = true;
    h.StepFrames(1);
    ASSERT_TRUE(found.IsReady());
    EXPECT_TRUE(found.Value());
    // 11 frames of 0.02 s make 0.22 s, short of the 0.5 s limit.
    EXPECT_FALSE(timedOut.IsReady());
    ASSERT_TRUE(steps.IsReady());
    // 0.1 s is reached in frame 5. The gate opens after frame 10, so WaitUntil sees it in frame
    // 11, and the end-of-frame wait finishes in that same frame.
    EXPECT_EQ(steps.Value(), (std::vector<std::string>{"seconds@5", "until@11", "eof@11"}));
    // Brings the total to 31 frames, or 0.62 s, past the 0.5 s limit.
    h.StepFrames(20);
    ASSERT_TRUE(timedOut.IsReady());
    EXPECT_FALSE(timedOut.Value());
}

TEST(FutureTest, ReadyFutureDoesNotSuspendAndThenRunsOnTheMainThread) {
    testing::WorldHarness h(1);
    Task<int> t;
    int then = 0;
    h.Run(0, [&] {
        t = AddOne(Future<int>::FromValue(1));
        Promise<int> p;
        p.future().Then([&](int v) { then = v; });
        p.Resolve(5);
    });
    EXPECT_TRUE(t.IsReady());
    EXPECT_EQ(t.Value(), 2);
    // Unlike the co_await on a ready future, a Then callback is held until a frame runs, even
    // though p has gone out of scope by then.
    EXPECT_EQ(then, 0);
    h.StepFrames(1);
    EXPECT_EQ(then, 5);
}

TEST(FutureTest, TaskExceptionIsLoggedAndGivesADefaultResult) {
    testing::WorldHarness h(1);
    Promise<int> p;
    Task<int> t;
    h.Run(0, [&] { t = Throws(p.future()); });
    p.Resolve(1);
    h.StepFrames(1);
    ASSERT_TRUE(t.IsReady());
    // The exception leaves the task ready with a value-initialized int.
    EXPECT_EQ(t.Value(), 0);
    EXPECT_TRUE(h.world().log().Contains("task failed", LogLevel::Error));
}

TEST(FutureTest, WorldDestroyedWhileTasksWaitFreesThemAndLateResultsAreIgnored) {
    // The promise, the vector and the flag are declared outside the inner scope because they must
    // outlive the world whose tasks refer to them.
    Promise<int> p;
    std::vector<int> seen;
    bool never = false;
    {
        testing::WorldHarness h(1);
        h.Run(0, [&] {
            Note(p.future(), seen);
            Twice(p.future());
            WaitForFlag(never, 100.0f);  // parked on a frame wait
        });
        h.StepFrames(1);
    }
    p.Resolve(3);  // its waiters' world is gone
    EXPECT_TRUE(seen.empty());
}

TEST(FutureTest, StoppedRoutineIsNotResumedByItsFuture) {
    testing::WorldHarness h(1);
    Waiter* w = nullptr;
    Promise<int> p;
    h.Run(0, [&] {
        w = &GameObject::Create("w").AddComponent<Waiter>();
        w->StartCoroutine(w->Await(p.future()));
        // Stopped before the result exists, so the later Resolve finds a waiter that must not run.
        w->StopAllCoroutines();
    });
    p.Resolve(9);
    h.StepFrames(2);
    EXPECT_EQ(w->value, 0);
}

}  // namespace
}  // namespace sk

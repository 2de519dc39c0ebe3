/*
 * Checks when coroutines and named invokes resume, stop or fail, by stepping a harness world in
 * frames of 0.02 s. A test usually starts work through Run, outside a frame, then calls StepFrames
 * and reads counters or logs that the routine wrote. Many routine bodies are lambdas that capture
 * locals by reference, and a coroutine reaches its captures through the closure object, not
 * through its own frame. The closure and the captured variables must therefore outlive the last
 * resumption, which is why they are declared at test scope, ahead of the Run calls.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/engine/tests/Recorder.h"

namespace sk {
namespace {

using test::Recorder;

struct Runner : MonoBehaviour {
    static void DeclareMessages(MessageTable& t) {
        t.Add("Tick", &Runner::Tick);
        // Blink returns a Routine, so calling it by name has to start a coroutine instead of just
        // making a plain call.
        t.Add("Blink", &Runner::Blink);
    }
    std::vector<std::string> steps;
    int ticks = 0;
    void Tick() { ++ticks; }
    Routine Blink() {
        steps.push_back("blink-on");
        co_await NextFrame{};
        steps.push_back("blink-off");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : harness_(1, 0.02f) {
        // The script must exist before a test body runs, because most tests start their routines
        // on it.
        harness_.Run(0, [&] { runner_ = &GameObject::Create("runner").AddComponent<Runner>(); });
    }
    template <class Fn>
    void Run(Fn&& fn) {
        harness_.Run(0, fn);
    }
    World& world() { return harness_.world(); }

    testing::WorldHarness harness_;
    Runner* runner_ = nullptr;
};

// Frames (of 0.02 s) after which a routine started outside a frame resumes.
TEST_F(RoutineTest, EachWaitResumesAtItsPoint) {
    bool flag = false;
    struct Case {
        const char* name;
        // Takes the counter by reference, and the coroutine keeps that reference across its wait,
        // so the int passed in must live until the routine ends.
        std::function<Routine(int&)> make;
        int framesUntilResumed;
    };
    const std::vector<Case> cases = {
        {"next frame",
         [](int& done) -> Routine {
             co_await NextFrame{};
             done = 1;
         },
         1},
        {"0 seconds",
         [](int& done) -> Routine {
             // A wait of zero still gives up control: it resumes in the next frame, not during the
             // start.
             co_await WaitForSeconds{0};
             done = 1;
         },
         1},
        {"0.1 seconds",
         [](int& done) -> Routine {
             // 0.1 s / 0.02 s per frame = 5 frames.
             co_await WaitForSeconds{0.1f};
             done = 1;
         },
         5},
        {"end of frame",
         [](int& done) -> Routine {
             co_await WaitForEndOfFrame{};
             done = 1;
         },
         1},
        {"fixed step",
         [](int& done) -> Routine {
             co_await WaitForFixedUpdate{};
             done = 1;
         },
         1},
        {"until",
         [&flag](int& done) -> Routine {
             // Two lambdas are involved: the outer closure lives in cases for the whole test, and
             // the predicate refers straight to flag, so both stay valid while the routine waits.
             co_await WaitUntil{[&flag] { return flag; }};
             done = 1;
         },
         3},
        {"while",
         [&flag](int& done) -> Routine {
             // The predicate is the negation of the one above, so both rows resume on the same
             // change of flag.
             co_await WaitWhile{[&flag] { return !flag; }};
             done = 1;
         },
         3},
    };
    for (const Case& c : cases) {
        flag = false;
        int done = 0;
        Run([&] { runner_->StartCoroutine(c.make(done)); });
        int frames = 0;
        // The limit turns a wait that never resumes into a failed frame count instead of an
        // endless loop. Flag changes after two completed frames, so the two conditional waits
        // resume in frame 3.
        while (done == 0 && frames < 50) {
            if (frames == 2)
                flag = true;  // set before the third frame
            harness_.StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResumed) << c.name;
    }
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitAndScaledTimeFollowsTimeScale) {
    std::vector<std::string> log;
    auto body = [&]() -> Routine {
        log.push_back("a");
        co_await WaitForSeconds{0.1f};
        log.push_back("b");
        co_await WaitForSecondsRealtime{0.1f};
        log.push_back("c");
    };
    Run([&] {
        runner_->StartCoroutine(body());
        EXPECT_EQ(log, (std::vector<std::string>{"a"}));
        // Set after the wait has begun, so the test also shows that a pending wait follows a later
        // change of scale. At 0.5 a frame adds 0.01 scaled seconds, and 0.1 s takes 10 frames
        // instead of 5.
        Time::SetTimeScale(0.5f);
    });
    harness_.StepFrames(9);  // 0.09 scaled s
    EXPECT_EQ(log.size(), 1u);
    harness_.StepFrames(1);
    EXPECT_EQ(log.size(), 2u);
    // 4 frames are 0.08 s of real time; the fifth reaches 0.1 s.
    harness_.StepFrames(4);  // real time ignores the scale
    EXPECT_EQ(log.size(), 2u);
    harness_.StepFrames(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, NestedRoutinesAndAwaitedTokensResumeTheCaller) {
    std::vector<std::string> log;
    // The tag is taken by value so that the coroutine frame owns a copy. A reference would dangle
    // after the first wait of the routine passed to StartCoroutine, whose temporary string is gone
    // by then.
    auto inner = [&](std::string tag) -> Routine {
        log.push_back(tag + "-in");
        co_await NextFrame{};
        log.push_back(tag + "-out");
    };
    Coroutine started;
    auto outer = [&]() -> Routine {
        // Awaits the routine directly, whereas the second half starts one separately and awaits
        // its token. Either way the caller must go on only after the inner routine has ended.
        co_await inner("nested");
        log.push_back("after-nested");
        started = runner_->StartCoroutine(inner("token"));
        co_await started;
        log.push_back("after-token");
    };
    Run([&] { runner_->StartCoroutine(outer()); });
    harness_.StepFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"nested-in", "nested-out", "after-nested", "token-in",
                                             "token-out", "after-token"}));
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopRulesOneAllDeactivateAndDestroy) {
    int ticks = 0;
    // Never ends by itself, so a case that leaves it running has to be cleaned up before the next
    // one.
    auto forever = [&]() -> Routine {
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    enum class Expect { FirstStopped, AllStopped, AllRun };
    struct Case {
        const char* name;
        std::function<void(Runner&, Coroutine&)> act;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"stop one", [](Runner& r, Coroutine& c) { r.StopCoroutine(c); }, Expect::FirstStopped},
        {"stop all", [](Runner& r, Coroutine&) { r.StopAllCoroutines(); }, Expect::AllStopped},
        {"deactivate", [](Runner& r, Coroutine&) { r.gameObject().SetActive(false); },
         Expect::AllStopped},
        {"disable keeps them", [](Runner& r, Coroutine&) { r.SetEnabled(false); }, Expect::AllRun},
        {"destroy", [](Runner& r, Coroutine&) { Object::DestroyImmediate(&r.gameObject()); },
         Expect::AllStopped},
    };
    for (const Case& c : cases) {
        // A Handle and not a raw pointer, because the "destroy" case removes the object and the
        // cleanup below must be able to notice.
        Handle<Runner> runner;
        Coroutine first;
        Coroutine second;
        ticks = 0;
        Run([&] {
            runner = &GameObject::Create("runner").AddComponent<Runner>();
            first = runner->StartCoroutine(forever());
            second = runner->StartCoroutine(forever());
        });
        harness_.StepFrames(2);
        // Two routines times two frames.
        EXPECT_EQ(ticks, 4) << c.name;
        Run([&] { c.act(*runner, first); });
        harness_.StepFrames(2);
        // Two more frames follow the action: one surviving routine gives 4 + 2 = 6, none gives 4,
        // and both give 4 + 4 = 8.
        switch (c.expect) {
            case Expect::FirstStopped:
                EXPECT_FALSE(first.running()) << c.name;
                EXPECT_TRUE(second.running()) << c.name;
                EXPECT_EQ(ticks, 6) << c.name;
                break;
            case Expect::AllStopped:
                EXPECT_FALSE(first.running()) << c.name;
                EXPECT_FALSE(second.running()) << c.name;
                EXPECT_EQ(ticks, 4) << c.name;
                break;
            case Expect::AllRun:
                EXPECT_EQ(ticks, 8) << c.name;
                break;
        }
        Run([&] {
            // Destroying the object ends routines that are still running; otherwise they would go
            // on adding to ticks in the next case. After "destroy" the handle is already empty.
            if (runner)
                Object::DestroyImmediate(&runner->gameObject());
        });
        harness_.StepFrames(1);
        EXPECT_EQ(world().routines().runningCount(), 0u) << c.name;
    }
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndARoutineMayStopItself) {
    int count = 0;
    auto selfStopping = [&]() -> Routine {
        ++count;
        // Stops the routine from within its own body. The body runs on to its next wait and is not
        // resumed from there.
        runner_->StopAllCoroutines();
        co_await NextFrame{};
        ++count;  // never reached
    };
    Run([&] {
        runner_->StartCoroutine(selfStopping());
        GameObject& off = GameObject::Create("off");
        off.SetActive(false);
        // The refused routine must not run even its first part: count would otherwise reach 2.
        // Calling selfStopping() alone therefore does not execute the body.
        Coroutine c = off.AddComponent<Runner>().StartCoroutine(selfStopping());
        EXPECT_FALSE(c.running());
    });
    harness_.StepFrames(2);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(world().log().Contains("inactive", LogLevel::Warning));
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    int ticks = 0;
    auto counter = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    Run([&] {
        runner_->StartCoroutine(thrower());
        // Started after the thrower on the same script, so it shows that the exception neither
        // ends its sibling nor cuts the frame short.
        runner_->StartCoroutine(counter());
    });
    harness_.StepFrames(4);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(world().log().Contains("routine broke", LogLevel::Error));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateAndALoopOfThemRunsOncePerFrame) {
    struct Late : MonoBehaviour {
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late"); }
    };
    std::vector<std::string> order;
    auto loop = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForEndOfFrame{};
            order.push_back("eof");
        }
    };
    Run([&] {
        // LateUpdate dereferences out without a check, so it is set here, before the first frame
        // is stepped.
        GameObject::Create("late").AddComponent<Late>().out = &order;
        runner_->StartCoroutine(loop());
    });
    harness_.StepFrames(2);
    // The loop has three rounds but only two frames pass. Two "eof" entries show that a wait
    // renewed at the end of a frame is held until the following one.
    EXPECT_EQ(order, (std::vector<std::string>{"late", "eof", "late", "eof"}));
}

TEST_F(RoutineTest, RoutineAwaitsTasksAndFutures) {
    Promise<int> cloud;
    // The future is a by-value parameter, so the task's frame keeps it alive while waiting.
    auto fetch = [](Future<int> f) -> Task<int> { co_return (co_await f) * 10; };
    int got = 0;
    auto body = [&]() -> Routine {
        Task<int> t = fetch(cloud.future());
        got = co_await t;
        co_await NextFrame{};
        got += 1;
    };
    Run([&] { runner_->StartCoroutine(body()); });
    harness_.StepFrames(2);
    // Frames alone do not move the routine on; it waits for the promise.
    EXPECT_EQ(got, 0);
    cloud.Resolve(4);
    harness_.StepFrames(1);
    // 4 * 10 = 40. The routine picks up the result in this frame and then stops at NextFrame, so
    // the extra 1 arrives one frame later.
    EXPECT_EQ(got, 40);
    harness_.StepFrames(1);
    EXPECT_EQ(got, 41);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingByName) {
    Run([&] {
        runner_->Invoke("Tick", 0.1f);
        EXPECT_TRUE(runner_->IsInvoking("Tick"));
    });
    // 0.08 s, just short of the 0.1 s delay.
    harness_.StepFrames(4);
    EXPECT_EQ(runner_->ticks, 0);
    harness_.StepFrames(1);
    EXPECT_EQ(runner_->ticks, 1);
    EXPECT_FALSE(runner_->IsInvoking());

    // First after 0.2 s, then every 0.1 s.
    Run([&] { runner_->InvokeRepeating("Tick", 0.2f, 0.1f); });
    harness_.StepFrames(10);  // 0.2 s
    // The count carries over: 1 from the Invoke above plus the first repeat at 0.2 s.
    EXPECT_EQ(runner_->ticks, 2);
    harness_.StepFrames(20);  // 0.6 s: 0.3, 0.4, 0.5 and 0.6
    EXPECT_EQ(runner_->ticks, 6);
    Run([&] { runner_->CancelInvoke("Tick"); });
    harness_.StepFrames(20);
    EXPECT_EQ(runner_->ticks, 6);
    EXPECT_FALSE(runner_->IsInvoking("Tick"));
}

TEST_F(RoutineTest, CancelAllUnknownNamesAndRoutineHandlers) {
    Run([&] {
        runner_->InvokeRepeating("Tick", 0.0f, 0.05f);
        runner_->Invoke("Blink", 0.0f);  // a handler that is a routine
        runner_->Invoke("NoSuchMethod", 0.1f);
    });
    harness_.StepFrames(1);
    EXPECT_EQ(runner_->ticks, 1);
    EXPECT_EQ(runner_->steps, (std::vector<std::string>{"blink-on"}));
    // Drops pending calls, but Blink has already started and is a routine by now, so it still
    // reaches "blink-off".
    Run([&] { runner_->CancelInvoke(); });
    // 0.06 s, longer than the 0.05 s interval, so a repeat that had survived would have raised
    // ticks to 2.
    harness_.StepFrames(3);
    EXPECT_EQ(runner_->ticks, 1);
    EXPECT_EQ(runner_->steps, (std::vector<std::string>{"blink-on", "blink-off"}));
    // Just 0.08 s have passed in total, so the warning does not wait for the 0.1 s delay to run
    // out.
    EXPECT_TRUE(world().log().Contains("NoSuchMethod", LogLevel::Warning));
}

TEST_F(RoutineTest, InvokesStopWithTheirObject) {
    Run([&] { runner_->InvokeRepeating("Tick", 0.0f, 0.02f); });
    harness_.StepFrames(2);
    // Copied before the object is destroyed; runner_ is a raw pointer and must not be read after
    // that.
    const int ticks = runner_->ticks;
    EXPECT_GT(ticks, 0);
    Run([&] { Object::Destroy(runner_->gameObject()); });
    harness_.StepFrames(3);  // no crash, nothing called on the dead script
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

}  // namespace
}  // namespace sk

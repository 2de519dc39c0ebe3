/*
 * Uses a script, a coroutine, a named message and a task together, with Engine.h as the engine
 * header for all of them. The script gets its message and starts its routine during setup, and ten
 * frames then finish both the routine and the task.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class Probe : public MonoBehaviour {
public:
    // Registers Hit under the name that SendMessage looks up.
    static void DeclareMessages(MessageTable& t) { t.Add("Hit", &Probe::Hit); }
    void Hit(int amount) { hits += amount; }
    Routine Blink() {
        co_await WaitForSeconds{0.1f};
        ++blinks;
    }
    int hits = 0;
    int blinks = 0;
    Handle<Transform> target;
};

Task<int> Answer(Future<int> f) {
    int v = co_await f;
    co_return v + 1;
}

TEST(HeadersTest, ScriptRoutineMessageAndTaskWorkTogether) {
    testing::WorldHarness h(1);
    Probe* probe = nullptr;
    h.Run(0, [&] {
        probe = &GameObject::Create("probe").AddComponent<Probe>();
        probe->StartCoroutine(probe->Blink());
        probe->gameObject().SendMessage("Hit", 3);
    });
    Promise<int> p;
    Task<int> t;
    h.Run(0, [&] { t = Answer(p.future()); });
    p.Resolve(41);
    // Ten frames of 1/60 s make about 0.17 s, enough for Blink's 0.1 s wait.
    h.StepFrames(10);
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->blinks, 1);
    ASSERT_TRUE(t.IsReady());
    EXPECT_EQ(t.Value(), 42);
}

}  // namespace
}  // namespace sk

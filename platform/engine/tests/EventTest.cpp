/*
 * Checks how an Event behaves when its handlers change during a call, and when handlers are tied
 * to an engine object. A token from += removes one handler, while an owner passed to Subscribe
 * removes its handlers when it is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(EventTest, ChangesDuringInvokeTakeEffectSafely) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and filled in once the
    // second is subscribed.
    Event<int>::Token second = 0;
    e += [&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);                        // skipped in this very call
        e += [&](int) { calls.push_back("added"); };  // not called by this invoke
    };
    second = e += [&](int) { calls.push_back("second"); };
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    e.Invoke(2);
    // The handler added by the first call runs now; the one added during this call does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
    EXPECT_FALSE(e.Unsubscribe(second));
    EXPECT_FALSE(e.Unsubscribe(12345));
}

TEST(EventTest, HandlersBoundToAnOwnerStopWithIt) {
    testing::WorldHarness h(1);
    Event<> e;
    int calls = 0;
    GameObject* owner = nullptr;
    h.Run(0, [&] {
        owner = &GameObject::Create("owner");
        e.Subscribe(*owner, [&] { ++calls; });
        e.Subscribe(*owner, [&] { ++calls; });
    });
    e.Invoke();
    EXPECT_EQ(calls, 2);
    h.Run(0, [&] { Object::DestroyImmediate(owner); });
    e.Invoke();
    EXPECT_EQ(calls, 2);
    // Both bindings are dropped, not just skipped.
    EXPECT_EQ(e.count(), 0u);
    h.Run(0, [&] {
        GameObject& other = GameObject::Create("other");
        e.Subscribe(other, [&] { ++calls; });
        e.UnsubscribeAll(other);
    });
    e.Invoke();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace sk

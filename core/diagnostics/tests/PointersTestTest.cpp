/*
 * Calls the pointer handlers directly and checks the exact text they leave in the label, including
 * what was there before.
 */
#include "core/diagnostics/PointersTest.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(PointersTestTest, AppendsPressesAndReleasesToTheLabel) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    GameObject& go = h.world().CreateGameObject("Pointers");
    Text& label = go.AddComponent<Text>();
    label.SetText("log:");
    auto& pointers = go.AddComponent<PointersTest>();
    pointers.logger = &label;
    pointers.LogPointerDown(0);
    pointers.LogPointerUp(0);
    pointers.AppendLog("x");
    // The two spaces between entries are the closing space of one and the opening space of the
    // next.
    EXPECT_EQ(label.text(), "log: -0 PointerDown-  -0 PointerUp-  -x- ");
}

}  // namespace
}  // namespace sk

/*
 * Shows two messages in turn and checks that the second restarts the three-second countdown,
 * through both the direct reference and the shared instance.
 */
#include "core/services/GameMessageLogger.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(GameMessageLoggerTest, TheLineClearsThreeSecondsAfterTheLastMessage) {
    testing::WorldHarness h(1, 0.25f);
    World::Scope scope(h.world());
    GameObject& go = h.world().CreateGameObject("Messages");
    Text& label = go.AddComponent<Text>();
    auto& logger = go.AddComponent<GameMessageLogger>();
    logger.logTest = &label;
    EXPECT_EQ(GameMessageLogger::instance.Get().Get(), &logger);

    logger.ShowMessage("Flag taken");
    h.StepSeconds(2.0f);
    GameMessageLogger::instance->ShowMessage("Flag dropped");
    EXPECT_EQ(label.text(), "Flag dropped");
    // The second message came at 2 s and is due to clear at 5 s: at 4.75 s it still stands, at
    // 5.25 s it is gone.
    h.StepSeconds(2.75f);  // 4.75 s after the first one
    EXPECT_EQ(label.text(), "Flag dropped");
    h.StepSeconds(0.5f);
    EXPECT_EQ(label.text(), "");
}

}  // namespace
}  // namespace sk

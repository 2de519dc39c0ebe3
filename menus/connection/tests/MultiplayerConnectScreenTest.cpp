/*
 * Checks that the first screen finds its label, writes to it in white and stays registered when a
 * second copy wakes.
 */
#include "menus/connection/MultiplayerConnectScreen.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

TEST(MultiplayerConnectScreenTest, TheFirstCopyStaysAndFindsItsLabelAmongItsChildren) {
    testing::WorldHarness h(1);
    h.Run(0, [&] {
        GameObject& first = GameObject::Create("ConnectScreen");
        GameObject& child = GameObject::Create("Log");
        child.transform().SetParent(&first.transform());
        // The label has to exist before the screen is added, because the screen looks for it on
        // waking.
        Text& label = child.AddComponent<Text>();
        // Red at first, so the white check cannot pass by default.
        label.SetColor(Color(1, 0, 0, 1));
        MultiplayerConnectScreen& screen = first.AddComponent<MultiplayerConnectScreen>();
        EXPECT_EQ(screen.log.Get(), &label);
        screen.SetLogText("Connecting...");
        EXPECT_EQ(label.text(), "Connecting...");
        EXPECT_EQ(label.color(), Color::white);

        GameObject& second = GameObject::Create("ConnectScreen2");
        second.AddComponent<MultiplayerConnectScreen>();
        EXPECT_EQ((*MultiplayerConnectScreen::instance).Get(), &screen);
    });
    // Destroy is deferred, so a frame must pass before the second object is gone.
    h.StepFrames(1);
    h.Run(0, [&] { EXPECT_EQ(GameObject::Find("ConnectScreen2"), nullptr); });
}

}  // namespace
}  // namespace sk

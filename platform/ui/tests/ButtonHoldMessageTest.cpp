#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

// What a driving panel would be: it hears the holds by name.
struct Pedal : MonoBehaviour {
    static void DeclareMessages(MessageTable& t) {
        t.Add("OnDown", &Pedal::OnDown);
        t.Add("OnUp", &Pedal::OnUp);
    }
    std::vector<std::string> heard;
    void OnDown() { heard.push_back("down"); }
    void OnUp() { heard.push_back("up"); }
};

class ButtonHoldMessageTest : public UiTest {
protected:
    // A panel with a pedal and, inside it, a held button at (100, 100) to (180, 160).
    void SetUp() override {
        panel = &Widget("Panel", Vector2(0, 0), Vector2(400, 300));
        pedal = &panel->gameObject().AddComponent<Pedal>();
        RectTransform& rt = Panel("Gas", Vector2(100, 100), Vector2(80, 60), panel);
        button = &rt.gameObject().AddComponent<Button>();
        ButtonHoldMessage::Bind(*button, panel->gameObject(), "OnDown", "OnUp");
    }

    RectTransform* panel = nullptr;
    Pedal* pedal = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonHoldMessageTest, ThePressAndTheReleaseReachTheTargetEvenWhenThePointerSlidesOff) {
    events().PointerDown(Vector2(140, 130));
    EXPECT_EQ(pedal->heard, (std::vector<std::string>{"down"})) << "held, not yet clicked";
    events().PointerMove(Vector2(300, 250));
    events().PointerUp(Vector2(300, 250));
    EXPECT_EQ(pedal->heard, (std::vector<std::string>{"down", "up"}));

    // A button made inert while held still lets go, so no hold sticks; an
    // inert button takes no new hold.
    events().PointerDown(Vector2(140, 130));
    button->SetInteractable(false);
    events().PointerUp(Vector2(140, 130));
    events().Click(Vector2(140, 130));
    EXPECT_EQ(pedal->heard, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(ButtonHoldMessageTest, AHeldButtonThatIsHiddenStillLetsGo) {
    // The pedal's panel stays; only the button goes, under the finger.
    events().PointerDown(Vector2(140, 130), 2);
    button->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(pedal->heard, (std::vector<std::string>{"down", "up"}));
    button->gameObject().SetActive(true);
    events().PointerUp(Vector2(140, 130), 2);
    EXPECT_EQ(pedal->heard, (std::vector<std::string>{"down", "up"}));

    // The whole panel hidden: the button still lets go, but a hidden target
    // hears no messages (it lets go on its own) and that is no fault to warn of.
    events().PointerDown(Vector2(140, 130), 2);
    panel->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(world().log().Contains("nothing handles", LogLevel::Warning));
    EXPECT_EQ(pedal->heard, (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(ButtonHoldMessageTest, ACopiedPanelDrivesItsOwnTarget) {
    GameObject& copy = Object::Instantiate(panel->gameObject(), &root(), false);
    panel->gameObject().SetActive(false);
    Pedal* copied = copy.GetComponent<Pedal>();
    ASSERT_NE(copied, nullptr);
    events().Click(Vector2(140, 130));
    EXPECT_EQ(copied->heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(pedal->heard.empty());
}

}  // namespace
}  // namespace sk::uitest

/*
 * Drives a text field through its ways of taking input: direct calls, characters queued in the
 * world's input, and an on-screen keyboard. The fixture wires a field to a label and a placeholder
 * and logs each change and each end of an edit, so tests can compare whole histories. Queued
 * characters and keyboard edits reach the field only when a frame is stepped, while direct calls
 * act at once. The last test works on the keyboard alone, in a world of its own.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TouchKeyboardHost.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        RectTransform& rt = Panel("Field", Vector2(100, 100), Vector2(300, 40));
        field = &rt.gameObject().AddComponent<InputField>();
        label = &RectTransform::Create("Text", &rt).gameObject().AddComponent<Text>();
        hint = &RectTransform::Create("Placeholder", &rt).gameObject().AddComponent<Text>();
        hint->SetText("Enter your message");
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        // These listeners write into members of the fixture, so they must be gone before those
        // members are destroyed; the destructor removes them.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // A field still focused when the world goes ends its edit; the lists are gone by then.
    ~InputFieldTest() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, CharacterLimitHoldsForCodeTypingAndKeyboard) {
    field->SetCharacterLimit(5);
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    field->SetText("ab");
    field->ActivateInputField();
    // Two characters are already there and the limit is 5, so only "123" fits. The whole call is
    // reported as one change, not one for each character.
    field->TypeText("123456");
    EXPECT_EQ(field->text(), "ab123");
    field->Backspace();
    EXPECT_EQ(field->text(), "ab12");
    EXPECT_EQ(changes, (std::vector<std::string>{"abcde", "ab", "ab123", "ab12"}));
    // Lowering the limit cuts the text.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "ab1");
}

TEST_F(InputFieldTest, PasswordShowsAsterisksAndPlaceholderOnlyWhenEmpty) {
    EXPECT_TRUE(hint->enabled());
    field->SetContentType(InputContentType::Password);
    // Only the label is masked. The field keeps the real text, which is why switching the content
    // type back can show it again.
    field->SetText("s3cr3t");
    EXPECT_EQ(field->text(), "s3cr3t");
    EXPECT_EQ(label->text(), "******");
    EXPECT_FALSE(hint->enabled());
    field->SetContentType(InputContentType::Standard);
    EXPECT_EQ(label->text(), "s3cr3t");
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->enabled());
    // One entry only: neither the changes of content type nor the silent clearing was reported.
    EXPECT_EQ(changes, std::vector<std::string>{"s3cr3t"});
}

TEST_F(InputFieldTest, ClickFocusesAndClickElsewhereEndsTheEdit) {
    events().Click(Vector2(150, 120));
    ASSERT_TRUE(field->isFocused());
    // Typed characters wait in the input state until the next frame hands them to the focused
    // field.
    world().input().AddInputText("hi");
    Step();
    EXPECT_EQ(field->text(), "hi");
    EXPECT_TRUE(ends.empty());
    // This point lies outside the field, which spans (100, 100) to (400, 140). Losing focus is
    // what ends the edit and reports its text.
    events().Click(Vector2(700, 500));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"hi"});
    // Not interactable: clicks do not focus it.
    field->SetInteractable(false);
    events().Click(Vector2(150, 120));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ReturnSubmitsASingleLineField) {
    std::vector<std::string> submits;
    field->onSubmit.AddListener([&](const std::string& t) { submits.push_back(t); });
    field->ActivateInputField();
    // In a single line field the newline is not stored. It submits the text and then ends the
    // edit, so both events carry "ok" without it.
    world().input().AddInputText("ok\n");
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "ok");
    EXPECT_EQ(submits, std::vector<std::string>{"ok"});
    EXPECT_EQ(ends, std::vector<std::string>{"ok"});
}

TEST_F(InputFieldTest, TouchDeviceEditsThroughTheKeyboard) {
    world().input().SetTouchSupported(true);
    field->SetCharacterLimit(6);
    field->SetContentType(InputContentType::Pin);
    field->SetText("77");
    events().Click(Vector2(150, 120));
    auto keyboard = field->keyboard();
    ASSERT_NE(keyboard, nullptr);
    const auto& opened = world().Service<TouchKeyboardHost>().openings();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].options.placeholder, "Enter your message");
    EXPECT_TRUE(opened[0].options.secure);
    EXPECT_EQ(opened[0].options.characterLimit, 6);

    // The keyboard stops at six characters; the field then drops the letters.
    keyboard->SetText("12ab3456789");
    Step();
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(label->text(), "****");
    keyboard->PressCancel();
    Step();
    // Cancel puts back the text from before the edit.
    EXPECT_EQ(field->text(), "77");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"77"});

    events().Click(Vector2(150, 120));
    // The new session starts from the restored "77", so typing adds to it and the result is
    // "7742".
    field->keyboard()->Type("42");
    field->keyboard()->PressDone();
    Step();
    EXPECT_EQ(field->text(), "7742");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "7742");
    EXPECT_EQ(TouchKeyboard::Current(), nullptr);
}

TEST(TouchKeyboardTest, OpeningAnotherKeyboardTakesFocusAndLimitsApply) {
    testing::WorldHarness h;
    // The static keyboard calls name no world, so the scope has to be in place before the first
    // Open.
    World::Scope scope(h.world());
    TouchKeyboardOptions options;
    options.characterLimit = 4;
    auto first = TouchKeyboard::Open("hello", options);
    EXPECT_EQ(first->text(), "hell");
    EXPECT_EQ(TouchKeyboard::Current(), first);
    auto second = TouchKeyboard::Open("");
    // Only one keyboard is current at a time. The first one keeps its text, but its status changes
    // as soon as the second opens.
    EXPECT_EQ(first->status(), TouchKeyboardStatus::LostFocus);
    first->Type("x");  // a keyboard that lost focus takes no typing
    EXPECT_EQ(first->text(), "hell");
    second->Type("abc");
    second->Backspace();
    second->PressDone();
    EXPECT_TRUE(second->done());
    EXPECT_EQ(second->text(), "ab");
    EXPECT_EQ(TouchKeyboard::Current(), nullptr);
    // The host's list counts openings, not open keyboards, so both remain in it after the second
    // is done.
    EXPECT_EQ(h.world().Service<TouchKeyboardHost>().openings().size(), 2u);
}

}  // namespace
}  // namespace sk::uitest

#include "match/chat/BadWordChecker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

// An input field with its warning panel and a checker listing "spam" and
// "дурак", as the scene sets them.
class BadWordCheckerTest : public ::testing::Test {
protected:
    BadWordCheckerTest() : scope_(harness_.world()) {
        RectTransform& rt = RectTransform::Create("ChatInput");
        field = &rt.gameObject().AddComponent<InputField>();
        field->SetTextComponent(
            &RectTransform::Create("Text", &rt).gameObject().AddComponent<Text>());
        panel = &GameObject::Create("WarningPanel");
        checker = &rt.gameObject().AddComponent<BadWordChecker>();
        checker->inputField = field;
        checker->warningPanel = panel;
        checker->badWords = {"spam", "дурак"};
    }
    World& world() { return harness_.world(); }
    void Type(const std::string& text) {
        field->SetText(text);
        harness_.StepFrames(1);
    }
    bool LoggedError(const std::string& text) {
        for (const LogEntry& entry : world().log().Entries()) {
            if (entry.level == LogLevel::Error && entry.text == text)
                return true;
        }
        return false;
    }

    testing::WorldHarness harness_;
    World::Scope scope_;
    InputField* field = nullptr;
    GameObject* panel = nullptr;
    BadWordChecker* checker = nullptr;
};

TEST_F(BadWordCheckerTest, ThePanelShowsWhileAPieceOfTheTextIsAListedWord) {
    struct Case {
        const char* typed;
        bool ignoreCase;
        bool warned;
    };
    const Case cases[] = {
        {"buy spam now", true, true},
        {"  spam  ", true, true},  // trimmed first
        {"spam!", true, false},    // a mark makes it another word
        {"SPAM", true, true},      // letter case differs
        {"SPAM", false, false},    // ... and matters without the switch
        {"ДУРАК ты", true, true},  // Cyrillic letters fold too
        {"spammer", true, false},  // whole pieces only
        {"no  spam", true, true},  // an empty piece between two blanks is kept
        {"", true, false},         // empty text hides
    };
    harness_.StepFrames(1);  // the checker starts and hides the panel
    ASSERT_FALSE(panel->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        checker->useIgnoreCase = c.ignoreCase;
        Type("placeholder so that the next text is a change");
        Type(c.typed);
        EXPECT_EQ(panel->activeSelf(), c.warned);
        // The text is never changed.
        EXPECT_EQ(field->text(), c.typed);
    }
}

TEST_F(BadWordCheckerTest, AnEmptyListLeavesThePanelAsItIs) {
    checker->badWords.clear();
    harness_.StepFrames(1);
    panel->SetActive(true);
    Type("spam");
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(BadWordCheckerTest, AMissingFieldOrPanelIsLoggedAndTheCheckerSwitchesOff) {
    checker->warningPanel = nullptr;
    harness_.StepFrames(1);
    EXPECT_TRUE(LoggedError("Warning Panel ChatInput"));
    EXPECT_FALSE(checker->enabled());

    BadWordChecker& second = GameObject::Create("Other").AddComponent<BadWordChecker>();
    second.warningPanel = panel;
    harness_.StepFrames(1);
    EXPECT_TRUE(LoggedError("InputField Other"));
    EXPECT_FALSE(second.enabled());
}

}  // namespace
}  // namespace sk

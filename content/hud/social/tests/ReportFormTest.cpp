/*
 * Drives the report form through its own widgets and checks what reaches the stored analytics
 * events. The fixture signs up a player, builds the form with SocialHud and steps a frame so that
 * it is awake before a test uses it. Tests then open the form, fill it in and press its buttons
 * through Click, and Reports reads the events back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/social/SocialHud.h"
#include "core/moderation/tests/ModerationTestSupport.h"
#include "hud/players/ReportPopupUI.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/testing/WidgetClick.h"

namespace sk {
namespace {

// The report form as the map scenes build it, on a signed-in device.
class ReportFormTest : public testing::ModerationFixture {
protected:
    void SetUp() override {
        ModerationFixture::SetUp();
        // Kept to compare with the reporter id in the stored events.
        me_ = SignUp();
        SocialHud::BuildReportForm();
        h_.StepFrames(1);
        form_ = ReportPopupUI::Get();
        ASSERT_NE(form_, nullptr);
    }
    std::vector<StoredEvent> Reports() {
        // Flushed first, so that events still waiting to be sent are in the list; the check for an
        // empty list would otherwise prove little.
        Await(cloud().Analytics().Flush());
        return core_->ListEvents(std::string("player_report"));
    }
    void Click(const Handle<Button>& button) {
        std::string blocker;
        // On failure the message names what kept the click from the button.
        EXPECT_TRUE(sk::testing::ClickWidget(button->gameObject(), &blocker)) << blocker;
        h_.StepFrames(1);
    }

    std::string me_;
    // Not owned. The fatal check in SetUp keeps test bodies from running with a null form.
    ReportPopupUI* form_ = nullptr;
};

TEST_F(ReportFormTest, TheSentReasonIsTheChosenTextFollowedByTheComment) {
    struct Case {
        int reason;
        const char* comment;
        const char* sent;
    };
    // Entry 0 is the prompt, and is sent as its own category when a comment comes with it. An
    // empty comment adds no separator, and the spaces around a comment are trimmed.
    const Case cases[] = {
        {0, "abc", "Без категории | Комментарий: abc"},
        {2, "", "Токсичное поведение"},
        {1, "  летает  ", "Использование читов | Комментарий: летает"},
    };
    EXPECT_FALSE(form_->contentPanel->activeSelf());  // closed at start
    ASSERT_EQ(form_->reasonDropdown->options().size(), ReportPopupUI::kReasons.size());
    EXPECT_EQ(form_->reasonDropdown->options()[0].text, "Выберите причину...");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        form_->Open("target-1", "<b>Bad</b>");
        EXPECT_TRUE(form_->contentPanel->activeSelf());
        // Cases before this one leave a reason or a comment behind: the third opening follows
        // reason 2, so a 0 here shows that Open resets the choice.
        EXPECT_EQ(form_->reasonDropdown->value(), 0);
        EXPECT_TRUE(form_->commentInput->text().empty());
        form_->reasonDropdown->SetValue(c.reason);
        form_->commentInput->SetText(c.comment);
        Click(form_->submitButton);
        EXPECT_FALSE(form_->contentPanel->activeSelf());
        EXPECT_TRUE(form_->submitButton->interactable());
    }
    const std::vector<StoredEvent> stored = Reports();
    // Fatal on a mismatch, since the loop below indexes cases by the position of the stored event.
    ASSERT_EQ(stored.size(), std::size(cases));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].parameters.at("report_reason").Text(), cases[i].sent);
        EXPECT_EQ(stored[i].parameters.at("target_id").Text(), "target-1");
        EXPECT_EQ(stored[i].parameters.at("reporter_id").Text(), me_);
    }
}

TEST_F(ReportFormTest, NoReasonAndNoCommentKeepsTheFormOpenAndSendsNothing) {
    form_->Open("target-1", "n1");
    // Spaces alone must count as no comment.
    form_->commentInput->SetText("   ");
    Click(form_->submitButton);
    EXPECT_TRUE(form_->contentPanel->activeSelf());
    EXPECT_TRUE(world().log().Contains("[ReportPopupUI] Укажите причину или напишите комментарий.",
                                       LogLevel::Warning));
    Click(form_->cancelButton);
    EXPECT_FALSE(form_->contentPanel->activeSelf());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ReportFormTest, TheTargetsNameShowsAsTextAndASecondFormDestroysItself) {
    form_->Open("target-1", "<color=red>x</color>");
    const std::string title = form_->targetPlayerNameText->text();
    // The pattern begins after the name's first bracket and ends at the second, so it still
    // matches if something is put right after a bracket to break the tag.
    EXPECT_TRUE(Format::Contains(RichText::Strip(title), "color=red>x<"));
    // No run may take a colour, or the player's name would have worked as markup.
    for (const RichTextRun& run : RichText::Parse(title))
        EXPECT_FALSE(run.color.has_value());
    world().scenes().AddBuilder("Next", [](World&) { SocialHud::BuildReportForm(); });
    world().scenes().LoadScene("Next");
    h_.StepFrames(3);
    EXPECT_EQ(ReportPopupUI::Get(), form_);
    // The true counts inactive forms too, so a second one that was merely hidden would fail the
    // check.
    EXPECT_EQ(Object::FindObjectsOfType<ReportPopupUI>(true).size(), 1u);
}

}  // namespace
}  // namespace sk

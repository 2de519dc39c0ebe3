// Text signs edited by several players, late joiners included.
#include "sandbox/worldprops/TextProp.h"

#include <gtest/gtest.h>

#include "content/props/PropTemplates.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/Engine.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

// Player 0 spawns the sign and so owns it; edits made through world 1 are those of a player who
// does not.
class TextPropTest : public ::testing::Test {
protected:
    testing::SandboxBed bed{2};
    std::int32_t sign = 0;

    // The setup sits here and not in a constructor because ASSERT needs a function it can return
    // from. It ends only when both clients hold the sign, so an edit always finds a copy.
    void SetUp() override {
        ASSERT_TRUE(bed.Start());
        NetworkView* view = bed.Spawn(0, PropTemplates::kTextSign);
        ASSERT_NE(view, nullptr);
        sign = view->viewId();
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(sign); }));
    }

    // Looks the copy up anew on each call, so it also serves a late joiner's index, once that
    // world has the sign.
    TextProp& Sign(std::size_t i) { return *bed.View(i, sign)->GetComponent<TextProp>(); }
    Text& Shown(std::size_t i) { return *Sign(i).targetText; }
    // Runs the edit with world i current and on that client's own copy, as if its player had typed
    // it.
    template <class Fn>
    void Edit(std::size_t i, Fn&& fn) {
        bed.On(i, [&] { fn(Sign(i)); });
    }
    // Sends the calls in list order with no step between them; 'b' means bold and any other letter
    // italic. The result is read in world 0, so with i = 1 the style has crossed the room.
    FontStyle StyleAfter(std::size_t i, std::initializer_list<std::pair<char, bool>> calls) {
        for (auto [kind, on] : calls)
            Edit(i, [&](TextProp& t) { kind == 'b' ? t.SendBold(on) : t.SendItalic(on); });
        bed.Step(5);
        return Shown(0).fontStyle();
    }
};

// Four thousand sends, 1000 edits of four properties, must leave only four buffered calls, or a
// joiner would have to replay the whole history.
TEST_F(TextPropTest, AThousandEditsKeepOneCallPerPropertyAndALateJoinerSeesTheLast) {
    // Counted after the spawn, so whatever the room already buffers drops out of the comparison.
    const std::size_t before = bed.service.BufferedCallCount(testing::SandboxBed::kRoom);
    for (int n = 0; n < 1000; ++n) {
        // The players take turns, player 0 on even n and player 1 on odd n. The last edit, 999, is
        // therefore player 1's, with green at 0.8.
        const std::size_t editor = static_cast<std::size_t>(n % 2);
        Edit(editor, [&](TextProp& t) {
            t.SendText("edit " + std::to_string(n));
            t.SendColor(Color(0.5f, n % 2 == 0 ? 0.2f : 0.8f, 1.0f, 0.3f));
            t.SendFontSize(30.0f + static_cast<float>(n % 7));
            t.SendScale(Vector3(1.5f, 1.5f, 1.5f));
        });
        bed.Step();  // one edit a frame, as fast as a player could type
    }
    bed.Step(10);
    // Both editors' edits went out from the sign's controller: one call each.
    EXPECT_EQ(bed.service.BufferedCallCount(testing::SandboxBed::kRoom), before + 4);

    const std::size_t late = bed.Join();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(late, sign) != nullptr; }));
    bed.Step(10);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_EQ(Shown(i).text(), "edit 999") << "world " << i;
        EXPECT_EQ(Shown(i).color(), Color(0.5f, 0.8f, 1.0f, 1.0f)) << i << " arrives opaque";
        // 999 % 7 is 5, so the size is 35.
        EXPECT_EQ(Shown(i).fontSize(), 30 + 999 % 7) << i;
        EXPECT_EQ(Shown(i).transform().localScale(), Vector3(1.5f, 1.5f, 1.5f)) << i;
    }
}

// Here the owner never edits, so the limit of one call per property has to hold for the other
// player's edits alone.
TEST_F(TextPropTest, EditsOfAPlayerWhoDoesNotOwnTheSignLeaveOneCallPerPropertyToo) {
    const std::size_t before = bed.service.BufferedCallCount(testing::SandboxBed::kRoom);
    for (int n = 0; n < 200; ++n) {
        Edit(1, [&](TextProp& t) {
            t.SendText("v" + std::to_string(n));
            t.SendFont(n % 4);
            t.SendAlignment(n % 9);
        });
        bed.Step();
    }
    bed.Step(10);
    EXPECT_EQ(bed.service.BufferedCallCount(testing::SandboxBed::kRoom), before + 3);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_EQ(Shown(i).text(), "v199") << i;
        // The last n is 199: font 199 % 4 = 3 and alignment 199 % 9 = 1.
        EXPECT_EQ(Sign(i).currentFont, 199 % 4) << i;
        EXPECT_EQ(static_cast<int>(Shown(i).alignment()), 199 % 9) << i;
    }
    EXPECT_TRUE(bed.DroppedCallWarnings(0).empty());
    EXPECT_TRUE(bed.DroppedCallWarnings(1).empty());
}

// Goes through the window's input field, the way a player edits a sign, so the tags pass the whole
// path from typing to display on both clients.
TEST_F(TextPropTest, MarkupTypedOnASignShowsAsText) {
    bed.On(0, [&] {
        GameWindow& window = *GameWindow::Get();
        window.SetTextPropTarget(Sign(0));
        window.textPropInput->SetText("<b>big</b> <color=red>news</color>");
        window.ApplyTextPropText();
    });
    bed.Step(5);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_EQ(Shown(i).text(), "<b>big</b> <color=red>news</color>") << i;
        EXPECT_FALSE(Shown(i).supportRichText()) << i;
    }
}

// One style holds at a time, and the last call decides. In the third list italic, bold, bold off,
// italic, bold ends on Bold, so a joiner who received bold and italic in the wrong order would
// differ.
TEST_F(TextPropTest, BoldAndItalicReplaceEachOtherAndALateJoinerEndsOnTheSameStyle) {
    EXPECT_EQ(StyleAfter(1, {{'b', true}, {'i', true}}), FontStyle::Italic);
    EXPECT_EQ(StyleAfter(0, {{'b', true}, {'i', false}}), FontStyle::Normal)
        << "italic off leaves it normal although bold came before";
    EXPECT_EQ(StyleAfter(0, {{'i', true}, {'b', true}, {'b', false}, {'i', true}, {'b', true}}),
              FontStyle::Bold);
    const std::size_t late = bed.Join();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(late, sign) != nullptr; }));
    bed.Step(10);
    EXPECT_EQ(Shown(late).fontStyle(), Shown(0).fontStyle());
}

TEST_F(TextPropTest, FontSizesRoundHalvesToEvenAndOutOfRangeValuesAreDropped) {
    struct Case {
        float sent;
        int shown;
    };
    // 40.5 goes down to 40 and 41.5 up to 42, the even neighbour each time. The last case leaves
    // the size at 12, which the checks further down rely on.
    for (const Case& c : {Case{40.5f, 40}, Case{41.5f, 42}, Case{12.4f, 12}}) {
        Edit(0, [&](TextProp& t) { t.SendFontSize(c.sent); });
        bed.Step(3);
        EXPECT_EQ(Shown(1).fontSize(), c.shown) << c.sent;
    }
    // What a peer may not set: the sign stays as it was.
    Edit(1, [&](TextProp& t) {
        t.SendFontSize(5000.0f);
        t.SendFont(7);
        t.SendAlignment(12);
        t.SendScale(Vector3(0, 1e9f, 1));
        t.SendColor(Color(2, -1, 0, 1));
        t.SendText(std::string(4000, 'x'));
    });
    bed.Step(5);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // 12 is the last accepted size. The other properties were never validly edited, so they
        // still show the sign's starting values.
        EXPECT_EQ(Shown(i).fontSize(), 12) << i;
        EXPECT_EQ(Sign(i).currentFont, 0) << i;
        EXPECT_EQ(Shown(i).transform().localScale(), Vector3(1, 1, 1)) << i;
        EXPECT_EQ(Shown(i).color(), Color(1, 1, 1, 1)) << i;
        EXPECT_EQ(Shown(i).text(), "Text") << i;
    }
}

}  // namespace
}  // namespace sk

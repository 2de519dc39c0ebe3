/*
 * Checks the controls that hold a value: toggle, toggle group, slider, dropdown and colour picker.
 * The tests share a pattern: a listener records what it hears, the value is changed by pointer or
 * by setter, and both the new value and the record are compared. That pins down when listeners are
 * called: on a real change, but not on a silent setter or on setting the value already held. The
 * tests also check the visible side, such as the check mark, the fill or the caption.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

class SelectablesTest : public UiTest {
protected:
    // Builds a toggle that starts off. The state is set silently and before the toggle joins its
    // group, so it enters the group without being on.
    Toggle& MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group = nullptr) {
        RectTransform& rt = Panel(name, pos, Vector2(50, 50));
        // The check mark is an image of its own. It is disabled while the toggle is off, and the
        // panel's image remains to take the click.
        Image& check = rt.gameObject().AddComponent<Image>();
        Toggle& t = rt.gameObject().AddComponent<Toggle>();
        t.SetGraphic(&check);
        t.SetIsOnWithoutNotify(false);
        t.SetGroup(group);
        return t;
    }
};

TEST_F(SelectablesTest, ToggleSetWithoutNotifyChangesStateSilently) {
    Toggle& t = MakeToggle("t", Vector2(10, 10));
    std::vector<bool> heard;
    t.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic()->enabled());
    EXPECT_TRUE(heard.empty());
    t.SetIsOn(true);  // no change, no call
    EXPECT_TRUE(heard.empty());
    events().Click(Vector2(20, 20));
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic()->enabled());
    t.SetIsOn(true);
    // Only the click and the last SetIsOn changed the state, so only those two were heard.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(SelectablesTest, ToggleGroupKeepsOneOn) {
    auto& group = root().gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", Vector2(10, 10), &group);
    Toggle& b = MakeToggle("b", Vector2(100, 10), &group);
    // Both toggles write to one list, so the order of calls between them can be checked.
    std::vector<std::pair<char, bool>> heard;
    a.onValueChanged.AddListener([&](bool on) { heard.emplace_back('a', on); });
    b.onValueChanged.AddListener([&](bool on) { heard.emplace_back('b', on); });

    events().Click(Vector2(20, 20));
    EXPECT_TRUE(a.isOn());
    events().Click(Vector2(110, 20));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // Clicking the one that is on leaves it on while the group needs one.
    events().Click(Vector2(110, 20));
    EXPECT_TRUE(b.isOn());
    // The toggle going off is reported before the one coming on, and the click on the toggle
    // already on adds no entry.
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'a', true}, {'a', false}, {'b', true}}));

    // Once switching off is allowed, a click can leave the group with nothing on.
    group.SetAllowSwitchOff(true);
    events().Click(Vector2(110, 20));
    EXPECT_FALSE(b.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST_F(SelectablesTest, SliderClampsAndRoundsWholeNumbers) {
    RectTransform& rt = Panel("s", Vector2(0, 0), Vector2(200, 20));
    Slider& s = rt.gameObject().AddComponent<Slider>();
    // Values are clamped to the range, and whole numbers round a tie to the even side, so 2.5
    // becomes 2. An empty range such as 1..1 leaves just its single value.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},    {0, 1, false, -3, 0},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},
        {-5, 5, false, -7, -5},      {1, 1, false, 4, 1},
    };
    for (const auto& c : cases) {
        // One slider serves all rows, so each sets its limits and rounding before the value that
        // depends on them.
        s.SetMinValue(c.min);
        s.SetMaxValue(c.max);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
    int calls = 0;
    s.onValueChanged.AddListener([&](float) { ++calls; });
    s.SetMinValue(0);
    s.SetMaxValue(10);
    s.SetWholeNumbers(false);
    // Clears whatever the range changes above may have reported, so the counts below start from
    // zero.
    calls = 0;
    s.SetValueWithoutNotify(7);
    EXPECT_EQ(calls, 0);
    // The slider already holds 7 from the silent setter, so this is no change and no call.
    s.SetValue(7);
    EXPECT_EQ(calls, 0);
    // Narrowing the range moves the value and tells the listeners.
    s.SetMaxValue(5);
    EXPECT_FLOAT_EQ(s.value(), 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SelectablesTest, SliderFollowsPressAndDragAndMovesItsFill) {
    RectTransform& rt = Panel("s", Vector2(100, 100), Vector2(200, 20));
    Slider& s = rt.gameObject().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("Fill", &rt);
    s.SetFillRect(&fill);
    s.SetMaxValue(10);
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    events().PointerDown(Vector2(150, 110));
    // The slider spans x 100..300 for 0..10, so x 150 gives 50 / 200 * 10 = 2.5.
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    events().PointerMove(Vector2(152, 110));  // under the drag threshold: sliders move anyway
    EXPECT_FLOAT_EQ(s.value(), 2.6f);
    // The pointer is also below the slider here, but the drag that began on it keeps control and
    // the value stops at 10.
    events().PointerMove(Vector2(400, 90));  // past the end
    events().PointerUp(Vector2(400, 90));
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    // One call each for 2.5, 2.6 and 10; the release adds none.
    EXPECT_EQ(heard.size(), 3u);
    // The fill's right anchor follows the normalized value, so 5 out of 10 gives 0.5.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);
    s.SetValue(5);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);

    // The axis is mirrored: x 150 is a quarter from the left and so three quarters from the right,
    // which gives 7.5.
    s.SetDirection(SliderDirection::RightToLeft);
    events().Click(Vector2(150, 110));
    EXPECT_FLOAT_EQ(s.value(), 7.5f);
    s.SetInteractable(false);
    events().Click(Vector2(290, 110));
    EXPECT_FLOAT_EQ(s.value(), 7.5f);
}

TEST_F(SelectablesTest, DropdownOpensListAndPicksAClickedOption) {
    RectTransform& rt = Panel("dd", Vector2(100, 400), Vector2(200, 30));
    Dropdown& dd = rt.gameObject().AddComponent<Dropdown>();
    Text& caption = RectTransform::Create("Label", &rt).gameObject().AddComponent<Text>();
    dd.SetCaptionText(&caption);
    // Adding options to an empty dropdown shows the first one without any value being set.
    dd.AddOptions({"Arial", "Roboto", "Mono"});
    EXPECT_EQ(caption.text(), "Arial");
    std::vector<int> heard;
    dd.onValueChanged.AddListener([&](int v) { heard.push_back(v); });

    events().Click(Vector2(150, 415));
    ASSERT_TRUE(dd.IsExpanded());
    ASSERT_EQ(dd.itemRects().size(), 3u);
    // Rows go down from the dropdown's lower edge, 30 high each: "Mono" spans y 310..340.
    events().Click(Vector2(150, 400 - 75));
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(caption.text(), "Mono");
    EXPECT_EQ(heard, std::vector<int>{2});

    // A touch anywhere else closes the list without a choice, and nothing under it reacts.
    Button& behind =
        Panel("behind", Vector2(500, 100), Vector2(100, 100)).gameObject().AddComponent<Button>();
    int behindClicks = 0;
    behind.onClick.AddListener([&] { ++behindClicks; });
    events().Click(Vector2(150, 415));
    ASSERT_TRUE(dd.IsExpanded());
    events().Click(Vector2(550, 150));
    EXPECT_FALSE(dd.IsExpanded());
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(dd.value(), 2);

    // An index past the end is limited to the last option, 2. That is already selected, so no
    // listener is called.
    dd.SetValue(99);
    EXPECT_EQ(dd.value(), 2);
    // The silent setter still updates the caption.
    dd.SetValueWithoutNotify(0);
    EXPECT_EQ(caption.text(), "Arial");
    dd.ClearOptions();
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(caption.text(), "");
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(SelectablesTest, ColorPickerPicksSaturationAndValueAndTakesHueFromSlider) {
    RectTransform& rt = Panel("picker", Vector2(0, 0), Vector2(100, 100));
    ColorPicker& picker = rt.gameObject().AddComponent<ColorPicker>();
    Slider& hue =
        Panel("hue", Vector2(200, 0), Vector2(100, 20)).gameObject().AddComponent<Slider>();
    picker.SetHueSlider(&hue);
    std::vector<Color> heard;
    picker.onColorChanged.AddListener([&](Color c) { heard.push_back(c); });

    picker.SetColor(Color(1, 0, 0, 1));
    EXPECT_NEAR(picker.saturation(), 1.0f, 1e-5f);
    EXPECT_NEAR(picker.value(), 1.0f, 1e-5f);
    // The hue runs over 0..1 along the slider, and a third of the way is green. Moving the slider
    // changes the picker's colour at once.
    hue.SetNormalizedValue(1.0f / 3.0f);  // green
    EXPECT_EQ(picker.color(), Color(0, 1, 0, 1));
    // On the 100 x 100 panel x sets saturation and y sets value. Half saturation at full value
    // lifts red and blue to 0.5.
    events().Click(Vector2(50, 100));  // half saturation, full value
    EXPECT_EQ(picker.color(), Color(0.5f, 1, 0.5f, 1));
    // Black has no hue of its own, so the picker has to remember the hue apart from the colour or
    // it would be lost here.
    events().Click(Vector2(0, 0));  // black keeps the hue
    EXPECT_EQ(picker.color(), Color(0, 0, 0, 1));
    EXPECT_NEAR(picker.hue(), 1.0f / 3.0f, 1e-5f);
    // One call each for SetColor, the hue slider and the two clicks.
    EXPECT_EQ(heard.size(), 4u);
    picker.SetColorWithoutNotify(Color(0, 0, 1, 0.3f));
    EXPECT_EQ(heard.size(), 4u);
    // Alpha is not part of hue, saturation or value, so it has to be carried along separately.
    EXPECT_FLOAT_EQ(picker.color().a, 0.3f);
}

}  // namespace
}  // namespace sk::uitest

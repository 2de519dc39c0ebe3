/*
 * Builds widgets with the factory and works them through pointer events, as a player would, on an
 * 800 by 600 screen. The first test destroys each widget before making the next, since they all
 * sit at the same centre and only one should be under the pointer. The expected values follow from
 * the widget sizes, so changing a size means changing the click positions too.
 */
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

class WidgetFactoryTest : public UiTest {};

// Made widgets sit centred on the screen (400, 300) unless moved.
TEST_F(WidgetFactoryTest, MadeWidgetsWorkByPointer) {
    Button& button = WidgetFactory::MakeButton(root(), "Play", "PLAY", Vector2(200, 60));
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(button.transform().Find("Text")->gameObject().GetComponent<Text>()->text(), "PLAY");
    events().Click(Vector2(450, 310));  // on the label: it is no raycast target
    EXPECT_EQ(clicks, 1);
    Object::DestroyImmediate(&button.gameObject());

    Slider& slider = WidgetFactory::MakeSlider(root(), "Volume", Vector2(200, 20));
    // The slider spans x from 300 to 500, so a click at 350 gives 50 / 200 = 0.25 and a fill 50
    // wide.
    events().Click(Vector2(350, 300));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    EXPECT_NEAR(slider.fillRect()->rect().width, 50.0f, 1e-3f);
    EXPECT_NEAR(slider.handleRect()->position().x, 350.0f, 1e-3f);
    Object::DestroyImmediate(&slider.gameObject());

    Toggle& toggle = WidgetFactory::MakeToggle(root(), "Music", Vector2(40, 40));
    // One click turns the toggle off, so it must have been made switched on.
    events().Click(Vector2(400, 300));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic()->enabled());
    Object::DestroyImmediate(&toggle.gameObject());

    InputField& field = WidgetFactory::MakeInputField(root(), "Name", "Nickname", Vector2(300, 40));
    EXPECT_TRUE(field.placeholder()->enabled());
    events().Click(Vector2(400, 300));
    field.TypeText("Bob");
    EXPECT_FALSE(field.placeholder()->enabled());
    EXPECT_EQ(field.textComponent()->text(), "Bob");
    Object::DestroyImmediate(&field.gameObject());

    Dropdown& dd = WidgetFactory::MakeDropdown(root(), "Font", {"A", "B"}, Vector2(200, 30));
    events().Click(Vector2(400, 300));
    EXPECT_TRUE(dd.IsExpanded());
    // The box is 30 high and its lower edge is at 285; a click 30 below that edge lands on the
    // second option, index 1.
    events().Click(Vector2(400, 285 - 30));
    EXPECT_EQ(dd.value(), 1);
}

TEST_F(WidgetFactoryTest, ScrollViewContentFitsItsRowsAndScrolls) {
    ScrollRect& scroll = WidgetFactory::MakeScrollView(root(), "List", Vector2(300, 200));
    // Rows keep their own height (as row templates do) and get the list's width.
    Image* row = nullptr;
    for (int i = 0; i < 10; ++i) {
        row = &WidgetFactory::Panel(*scroll.content(), "row", Vector2(10, 50));
    }
    // Layout gets a frame to run before sizes are read: ten rows of 50 make 500.
    Step();
    EXPECT_NEAR(scroll.content()->rect().height, 500.0f, 1e-3f);
    EXPECT_NEAR(row->rectTransform()->rect().width, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    // Dragging up by 150 moves the content by as much. The view shows 200 of 500, leaving 300 to
    // scroll, so the position goes from 1 at the top to 1 - 150 / 300 = 0.5.
    events().PointerDown(Vector2(400, 250));
    events().PointerMove(Vector2(400, 400));
    events().PointerUp(Vector2(400, 400));
    EXPECT_NEAR(scroll.content()->anchoredPosition().y, 150.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace sk::uitest

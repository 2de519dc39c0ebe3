/*
 * Builds small canvases in a test world and checks the triangles that WidgetBatcher makes of them:
 * their place, colour, clip rectangle, order and area. The tests share one path: a lambda given to
 * the harness's Run creates or changes widgets, Collect steps a frame and batches the world, and
 * the assertions read the vertices returned. The expected positions rest on the 800 x 600 screen
 * chosen in SetUp, so a new size there means new numbers in the tests.
 */
#include "platform/window/WidgetBatch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "platform/window/FontAtlas.h"

namespace sk {
namespace {

// Area of a batch's triangles in screen pixels.
float Area(const UiBatch& b) {
    float area = 0;
    // Vertices are read as a plain triangle list, three to a triangle and no indices. The i + 2
    // bound drops an incomplete tail and gives 0 for an empty batch.
    for (std::size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
        const Vector3 a = b.vertices[i].position;
        const Vector3 c = b.vertices[i + 1].position;
        const Vector3 d = b.vertices[i + 2].position;
        // Half the absolute cross product of two edges, so the winding does not matter. A 200 x
        // 100 quad adds 10000 for each of its two triangles. Overlapping triangles count twice.
        area += std::fabs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) * 0.5f;
    }
    return area;
}

class WidgetBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its font.
        ASSERT_TRUE(atlas_.Load(SK_TEST_FONT_DIR, error)) << error;
        h_.world().input().SetScreen(800, 600, 96);
    }
    std::vector<UiBatch> Collect() {
        h_.StepFrames(1);  // canvases fit the screen and lay out
        // A new batcher for each call, so nothing but the atlas and the world carries over between
        // two collections in one test.
        WidgetBatcher batcher(atlas_);
        return batcher.Collect(h_.world());
    }
    FontAtlas atlas_;
    testing::WorldHarness h_;
};

TEST_F(WidgetBatchTest, ImagesSitAtTheirScreenRectanglesWithGroupAlpha) {
    Image* image = nullptr;
    h_.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Hud");
        Image& panel = WidgetFactory::Panel(canvas.transform(), "Panel", Vector2(200, 100));
        // This alpha of 0.5 times the group's 0.5 gives the 0.25 expected below. Red stays at 1
        // because the group scales alpha alone.
        panel.SetColor(Color(1, 0, 0, 0.5f));
        canvas.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
        image = &panel;
    });
    const auto batches = Collect();
    ASSERT_EQ(batches.size(), 1u);
    const UiBatch& b = batches[0];
    ASSERT_EQ(b.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(b.vertices[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(b.vertices[0].color.r, 1.0f);
    // Centred on an 800 x 600 screen.
    EXPECT_NEAR(b.vertices[0].position.x, 300, 0.01f);
    // The first vertex is the corner with the smallest coordinates: (800 - 200) / 2 = 300 and (600
    // - 100) / 2 = 250.
    EXPECT_NEAR(b.vertices[0].position.y, 250, 0.01f);
    EXPECT_NEAR(Area(b), 200 * 100, 1);

    // The canvas is still active and still yields its batch, now an empty one; the [0] below
    // depends on that.
    h_.Run(0, [&] { image->gameObject().SetActive(false); });
    EXPECT_TRUE(Collect()[0].vertices.empty());
}

TEST_F(WidgetBatchTest, FillAmountDrawsTheFilledShareOnly) {
    struct Case {
        FillMethod method;
        int origin;
        float fill;
    };
    const Case cases[] = {{FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.6f},
                          {FillMethod::Vertical, 0, 0.5f},    {FillMethod::Radial360, 2, 0.5f},
                          {FillMethod::Radial360, 0, 0.25f},  {FillMethod::Radial180, 0, 0.5f},
                          {FillMethod::Radial90, 0, 1.0f}};
    for (const Case& c : cases) {
        Image* image = nullptr;
        h_.Run(0, [&] {
            // All cases run in one world. A canvas left from the case before would add a second
            // batch and fail the size check.
            for (Canvas* old : Object::FindObjectsOfType<Canvas>())
                Object::DestroyImmediate(&old->gameObject());
            Canvas& canvas = Canvas::Create("Hud");
            image = &WidgetFactory::Panel(canvas.transform(), "Bar", Vector2(200, 200));
            image->SetType(ImageType::Filled);
            image->SetFillMethod(c.method);
            image->SetFillOrigin(c.origin);
            image->SetFillAmount(c.fill);
        });
        const auto batches = Collect();
        ASSERT_EQ(batches.size(), 1u);
        // The whole panel is 40000 square pixels, so a fill of 0.25 should cover 10000 whatever
        // the method or origin. The tolerance is 1% of the whole panel, 400.
        EXPECT_NEAR(Area(batches[0]), 200 * 200 * c.fill, 200 * 200 * 0.01f)
            << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.fill;
    }
}

TEST_F(WidgetBatchTest, MasksClipTheirChildrenAndCanvasesDrawBySortingOrder) {
    h_.Run(0, [&] {
        // Created first but sorted last, so a batcher that kept creation order would fail here.
        Canvas& top = Canvas::Create("Top");
        top.SetSortingOrder(5);
        WidgetFactory::Panel(top.transform(), "Cover", Vector2(10, 10));
        Canvas& list = Canvas::Create("List");
        Image& viewport = WidgetFactory::Panel(list.transform(), "Viewport", Vector2(100, 100));
        viewport.gameObject().AddComponent<RectMask2D>();
        // Wider than the mask: centred, the row spans 250 to 550 in x, while the viewport spans
        // 350 to 450.
        WidgetFactory::Panel(viewport.transform(), "Row", Vector2(300, 20));
    });
    const auto batches = Collect();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].sortingOrder, 0);
    EXPECT_EQ(batches[1].sortingOrder, 5);
    const UiBatch& list = batches[0];
    // Two quads, parent first: the viewport holds vertices 0 to 5 and the row 6 to 11. Clipping
    // travels as a rectangle on the vertices.
    ASSERT_EQ(list.vertices.size(), 12u);
    // The viewport itself is not clipped; the row is clipped to it.
    EXPECT_GT(list.vertices[0].clip.width, 10000);
    EXPECT_NEAR(list.vertices[6].clip.xMin(), 350, 0.01f);
    EXPECT_NEAR(list.vertices[6].clip.xMax(), 450, 0.01f);
    EXPECT_NEAR(list.vertices[6].clip.yMin(), 250, 0.01f);
}

TEST_F(WidgetBatchTest, TextsDrawGlyphsFromTheFontInTheirColour) {
    h_.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Form");
        // Four Cyrillic letters of two bytes each in UTF-8. The 4 x 6 vertices expected below show
        // one quad per character, not per byte.
        Text& title = WidgetFactory::Label(canvas.transform(), "Title", "Вход", Vector2(300, 60));
        title.SetColor(Color(0, 0, 1, 1));
        title.SetFontSize(30);
    });
    const auto batches = Collect();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].draws.size(), 1u);
    EXPECT_EQ(batches[0].draws[0].texture.kind, UiTexture::Kind::Font);
    EXPECT_EQ(batches[0].vertices.size(), 4u * 6u);
    EXPECT_FLOAT_EQ(batches[0].vertices[0].color.b, 1.0f);
    EXPECT_EQ(batches[0].graphics, 1);
}

// A button's face is drawn in its colour times the tint of its state: held
// down it darkens until released, and it dims when it cannot be operated
// (its own flag, or a canvas group above it).
TEST_F(WidgetBatchTest, AButtonsFaceTakesTheTintOfItsState) {
    const Color face(0.2f, 0.6f, 1.0f, 0.8f);
    Button* button = nullptr;
    Canvas* canvas = nullptr;
    h_.Run(0, [&] {
        canvas = &Canvas::Create("Hud");
        button = &WidgetFactory::MakeButton(canvas->transform(), "Fire", "", Vector2(200, 100));
        ASSERT_NE(button->targetGraphic(), nullptr);
        button->targetGraphic()->SetColor(face);
    });
    const ColorBlock tints = button->colors();
    // The face is the button's first graphic drawn.
    auto drawn = [&] {
        // EXPECT is used because a fatal ASSERT needs a function returning void. With nothing
        // drawn the result is transparent black, which fails the comparison instead of reading
        // past the end.
        const auto batches = Collect();
        EXPECT_EQ(batches.size(), 1u);
        return batches.empty() || batches[0].vertices.empty() ? Color(0, 0, 0, 0)
                                                              : batches[0].vertices[0].color;
    };
    auto expectColour = [&](const Color& expected, const char* state) {
        const Color c = drawn();
        EXPECT_NEAR(c.r, expected.r, 1e-4f) << state;
        EXPECT_NEAR(c.g, expected.g, 1e-4f) << state;
        EXPECT_NEAR(c.b, expected.b, 1e-4f) << state;
        EXPECT_NEAR(c.a, expected.a, 1e-4f) << state;
    };
    expectColour(face * tints.normalColor, "normal");
    // The centre of the screen, which lies inside the centred 200 x 100 button.
    h_.Run(0, [&] { h_.world().Service<EventSystem>().PointerDown(Vector2(400, 300)); });
    ASSERT_TRUE(button->isPressed());
    expectColour(face * tints.pressedColor, "pressed");
    EXPECT_LT(drawn().r, face.r) << "a held button looks darker";
    h_.Run(0, [&] { h_.world().Service<EventSystem>().PointerUp(Vector2(400, 300)); });
    expectColour(face * tints.normalColor, "released");
    h_.Run(0, [&] { button->SetInteractable(false); });
    expectColour(face * tints.disabledColor, "not interactable");
    h_.Run(0, [&] {
        // The button's own flag goes back on first, so the disabled tint can come only from the
        // group.
        button->SetInteractable(true);
        canvas->gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    });
    expectColour(face * tints.disabledColor, "under a group that is not interactable");
    // A button component switched off leaves its face as drawn before.
    h_.Run(0, [&] { button->SetEnabled(false); });
    // The plain colour with no tint at all, although the group above still bars interaction.
    expectColour(face, "button switched off");
}

}  // namespace
}  // namespace sk

/*
 * Builds widget trees out of rects, images, texts and behaviour components, and prepares the
 * canvases they live on. The Make methods share a pattern: a root made by Face, Panel or Node,
 * stretched children inside it, then the behaviour component on the root, wired to those parts.
 * Node and Stretched decide how a rect follows its parent, fixed in size or filling it.
 * PinToNearestEdges works afterwards on a finished tree, and it recognises what to move by the
 * centred anchors that Node leaves in place.
 */
#include "platform/ui/WidgetFactory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace sk {
namespace {

// Leaves the anchors as Create made them, so size is the rect's own size and the position is
// measured from those anchors.
RectTransform& Node(Transform& parent, std::string name, Vector2 size) {
    RectTransform& rt = RectTransform::Create(std::move(name), &parent);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

// With the anchors on the parent's corners, the size delta is added to the parent's size. An inset
// of (10, 4) gives (-20, -8), so a 160 x 30 parent holds a 140 x 22 child.
RectTransform& Stretched(Transform& parent, std::string name, Vector2 inset = Vector2(0, 0)) {
    RectTransform& rt = RectTransform::Create(std::move(name), &parent);
    rt.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt.SetSizeDelta(Vector2(-2.0f * inset.x, -2.0f * inset.y));
    rt.SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

Text& StretchedText(Transform& parent, std::string name, std::string text) {
    Text& t = Stretched(parent, std::move(name), Vector2(10, 4)).gameObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetColor(WidgetFactory::kTextColor);
    t.SetAlignment(TextAnchor::MiddleLeft);
    // The text covers most of the widget, so as a raycast target it would be hit in place of the
    // face behind it.
    t.SetRaycastTarget(false);
    return t;
}

void ScaleWithScreen(Canvas& canvas, Vector2 reference, int order) {
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(reference);
    canvas.SetScreenMatchMode(ScreenMatchMode::Expand);
    canvas.SetSortingOrder(order);
}

}  // namespace

Canvas& WidgetFactory::ScreenCanvas(std::string name, Vector2 reference, int order) {
    Canvas& canvas = Canvas::Create(std::move(name));
    ScaleWithScreen(canvas, reference, order);
    return canvas;
}

Canvas& WidgetFactory::ScreenCanvas(GameObject& root, Vector2 reference, int order) {
    Canvas& canvas = root.AddComponent<Canvas>();
    ScaleWithScreen(canvas, reference, order);
    return canvas;
}

// Visits the direct children and goes deeper only through rects that fill their parent. The
// children of a widget that gets pinned are left alone, since they move with it.
void WidgetFactory::PinToNearestEdges(RectTransform& parent, Vector2 reference) {
    const Vector2 middle(0.5f, 0.5f);
    // With a reference 1920 wide the band reaches 240 each way: x = -240 still stays in the
    // middle, and -241 goes to the left edge.
    const auto across = [&](float x) {
        return x < -reference.x / 8 ? 0.0f : x > reference.x / 8 ? 1.0f : 0.5f;
    };
    // There is no band here: only y exactly 0 stays in the middle.
    const auto upDown = [](float y) { return y < 0 ? 0.0f : y > 0 ? 1.0f : 0.5f; };
    for (Transform* child : parent.children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect == nullptr)
            continue;
        // A rect that fills its parent has the same middle, so positions inside it can be judged
        // against the same reference.
        if (rect->anchorMin() == Vector2(0, 0) && rect->anchorMax() == Vector2(1, 1)) {
            PinToNearestEdges(*rect, reference);
            continue;
        }
        if (rect->anchorMin() != middle || rect->anchorMax() != middle)
            continue;  // its builder pinned it already
        const Vector2 at = rect->anchoredPosition();
        if (at == Vector2(0, 0) && rect->sizeDelta() == Vector2(0, 0)) {
            // An empty point in the middle that only groups widgets: as big
            // as the screen it has the same middle, and its widgets can pin.
            rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
            // Both values are relative to the anchors, so zero now means filling the parent
            // exactly.
            rect->SetSizeDelta(Vector2(0, 0));
            rect->SetAnchoredPosition(Vector2(0, 0));
            PinToNearestEdges(*rect, reference);
            continue;
        }
        // The position is rebased so that the widget stays put on the reference. At (800, 400) on
        // 1920 x 1080 the anchor becomes (1, 1), whose corner lies at (960, 540) from the middle,
        // and the new position is (-160, -140).
        const Vector2 anchor(across(at.x), upDown(at.y));
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(
            at - Vector2((anchor.x - 0.5f) * reference.x, (anchor.y - 0.5f) * reference.y));
    }
}

// The lookup comes first, so an unknown name returns nullptr and leaves the canvas as it was.
GameObject* WidgetFactory::CopyTemplateInto(Canvas& canvas, const std::string& templateName) {
    GameObject* original = canvas.world().templates().Find(templateName);
    if (original == nullptr)
        return nullptr;
    // A template is laid out in an empty rect (no canvas above it): its copy
    // goes into an empty canvas too, and the canvas's fitting to the screen
    // then carries every widget along with its anchors. Into a new canvas's
    // default 100 x 100 the widgets on the root came out 50 px towards the
    // middle.
    if (auto* rect = dynamic_cast<RectTransform*>(&canvas.transform()))
        rect->SetSizeDelta(Vector2(0, 0));
    GameObject& copy = Object::Instantiate(*original, &canvas.transform(), false);
    copy.SetName(templateName);
    return &copy;
}

// Face builds on this and replaces the colour, so a change to the panel's rect or components
// reaches buttons, toggles, fields and dropdowns too.
Image& WidgetFactory::Panel(Transform& parent, std::string name, Vector2 size) {
    Image& image = Node(parent, std::move(name), size).gameObject().AddComponent<Image>();
    image.SetColor(kPanelColor);
    return image;
}

namespace {
// An opaque white image: the face of buttons, toggles, fields and sliders.
Image& Face(Transform& parent, std::string name, Vector2 size) {
    Image& image = WidgetFactory::Panel(parent, std::move(name), size);
    image.SetColor(Color::white);
    return image;
}
}  // namespace

Text& WidgetFactory::Label(Transform& parent, std::string name, std::string text, Vector2 size) {
    Text& t = Node(parent, std::move(name), size).gameObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetColor(kTextColor);
    return t;
}

Button& WidgetFactory::MakeButton(Transform& parent, std::string name, std::string label,
                                  Vector2 size) {
    Image& image = Face(parent, std::move(name), size);
    Button& b = image.gameObject().AddComponent<Button>();
    b.SetTargetGraphic(&image);
    // StretchedText aligns to the left, which suits fields; a button's label is centred instead.
    StretchedText(image.transform(), "Text", std::move(label))
        .SetAlignment(TextAnchor::MiddleCenter);
    return b;
}

// The checkmark is inset by 8 on each side, so a 30 x 30 toggle shows a 14 x 14 mark, and a box of
// 16 or less leaves no room for one.
Toggle& WidgetFactory::MakeToggle(Transform& parent, std::string name, Vector2 size) {
    Image& background = Face(parent, std::move(name), size);
    // A coloured square well inside the white box: a dark one filling it read as a box that is
    // off on the dark panels of the match.
    Image& check = Stretched(background.transform(), "Checkmark", Vector2(8, 8))
                       .gameObject()
                       .AddComponent<Image>();
    // Presses on the mark go to the background, the object that carries the Toggle.
    check.SetRaycastTarget(false);
    check.SetColor(kCheckColor);
    Toggle& t = background.gameObject().AddComponent<Toggle>();
    t.SetTargetGraphic(&background);
    t.SetGraphic(&check);
    return t;
}

// The root has no image of its own. Background and handle keep their raycast setting, while the
// fill gives its up so that it does not cover the background.
Slider& WidgetFactory::MakeSlider(Transform& parent, std::string name, Vector2 size) {
    RectTransform& root = Node(parent, std::move(name), size);
    Stretched(root, "Background")
        .gameObject()
        .AddComponent<Image>()
        .SetColor(Color(0.8f, 0.8f, 0.8f));
    RectTransform& fillArea = Stretched(root, "Fill Area");
    RectTransform& fill = Stretched(fillArea, "Fill");
    fill.gameObject().AddComponent<Image>().SetRaycastTarget(false);
    RectTransform& handleArea = Stretched(root, "Handle Slide Area");
    RectTransform& handle = Stretched(handleArea, "Handle");
    // The handle's extra width is the slider's height: a slider 20 high gives (20, 0), 20 wider
    // than the span of its anchors and as high as its area.
    handle.SetSizeDelta(Vector2(size.y, 0));
    Image& handleImage = handle.gameObject().AddComponent<Image>();
    Slider& s = root.gameObject().AddComponent<Slider>();
    s.SetTargetGraphic(&handleImage);
    s.SetFillRect(&fill);
    s.SetHandleRect(&handle);
    return s;
}

// Hint and typed text are both made by StretchedText with the same inset, so they occupy the same
// rect and the text begins where the hint did.
InputField& WidgetFactory::MakeInputField(Transform& parent, std::string name,
                                          std::string placeholder, Vector2 size) {
    Image& background = Face(parent, std::move(name), size);
    Text& hint = StretchedText(background.transform(), "Placeholder", std::move(placeholder));
    hint.SetFontStyle(FontStyle::Italic);
    hint.SetColor(kPlaceholderColor);
    Text& text = StretchedText(background.transform(), "Text", "");
    InputField& f = background.gameObject().AddComponent<InputField>();
    f.SetTargetGraphic(&background);
    f.SetTextComponent(&text);
    f.SetPlaceholder(&hint);
    return f;
}

Dropdown& WidgetFactory::MakeDropdown(Transform& parent, std::string name,
                                      const std::vector<std::string>& options, Vector2 size) {
    Image& background = Face(parent, std::move(name), size);
    // Starts empty, and the options go in only after the dropdown knows its caption.
    Text& caption = StretchedText(background.transform(), "Label", "");
    Dropdown& d = background.gameObject().AddComponent<Dropdown>();
    d.SetTargetGraphic(&background);
    d.SetCaptionText(&caption);
    d.AddOptions(options);
    return d;
}

ScrollRect& WidgetFactory::MakeScrollView(Transform& parent, std::string name, Vector2 size) {
    Image& background = Panel(parent, std::move(name), size);
    RectTransform& viewport = Stretched(background.transform(), "Viewport");
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = RectTransform::Create("Content", &viewport);
    // Anchored along the viewport's top edge with the pivot on its own top, the content keeps its
    // top in place and extends downwards as its height grows.
    content.SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content.SetPivot(Vector2(0.5f, 1));
    // Across, zero means the viewport's full width. The height starts at 0 and is left to the
    // fitter below.
    content.SetSizeDelta(Vector2(0, 0));
    content.SetAnchoredPosition(Vector2(0, 0));
    auto& list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    // Rows take the content's width, but spare height is not shared out among them.
    list.childControlWidth = true;
    list.childForceExpandHeight = false;
    // Takes the height from the preferred size that the layout group on the same object works out
    // from its children.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    ScrollRect& s = background.gameObject().AddComponent<ScrollRect>();
    s.SetViewport(&viewport);
    s.SetContent(&content);
    // The content is as wide as the viewport, so there is nothing to scroll sideways.
    s.horizontal = false;
    return s;
}

}  // namespace sk

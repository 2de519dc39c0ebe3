/*
 * Wraps the widget factory so that the in-match panels share one palette and one way of placing
 * things. The helpers that call the factory take the widget it returns, recolour it and move it
 * with At, because the factory calls take a size but no position. Node and Place make bare
 * rectangles instead, and Stretch turns any object into one that follows its parent's size.
 */
#include "content/hud/social/SocialStyle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WidgetFactory.h"

namespace sk::social_style {

Canvas& MakeCanvas(const char* name, int order) {
    return WidgetFactory::ScreenCanvas(name, Vector2(kReferenceWidth, kReferenceHeight), order);
}

GameObject& Node(Transform& parent, const std::string& name, Vector2 size, float x, float y) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    // Switched off before the caller can add a component. The caller must activate the object
    // itself, or leave it off to use it as a row template.
    rect.gameObject().SetActive(false);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(Vector2(x, y));
    return rect.gameObject();
}

RectTransform& Place(Transform& parent, const std::string& name, Vector2 size, float x, float y) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(Vector2(x, y));
    return rect;
}

void At(Component& widget, float x, float y) {
    // A widget without a RectTransform is left where it is, without any message.
    if (auto* rect = dynamic_cast<RectTransform*>(&widget.transform()))
        rect->SetAnchoredPosition(Vector2(x, y));
}

RectTransform& Stretch(GameObject& object) {
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    if (rect == nullptr)
        rect = &object.AddComponent<RectTransform>();
    // Anchors on opposite corners with zero offsets make the rectangle equal to its parent, also
    // after the parent is resized. An earlier size or position is lost, which is why callers pass
    // zeros.
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetOffsetMin(Vector2(0, 0));
    rect->SetOffsetMax(Vector2(0, 0));
    return *rect;
}

Image& Panel(Transform& parent, const std::string& name, Vector2 size, float x, float y,
             Color color) {
    Image& image = WidgetFactory::Panel(parent, name, size);
    image.SetColor(color);
    At(image, x, y);
    return image;
}

Text& Label(Transform& parent, const std::string& name, const std::string& text, Vector2 size,
            float x, float y, int fontSize) {
    Text& label = WidgetFactory::Label(parent, name, text, size);
    label.SetColor(kText);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleLeft);
    // Text never takes the pointer, so a press on a caption reaches the button or panel behind it.
    label.SetRaycastTarget(false);
    At(label, x, y);
    return label;
}

Button& MakeButton(Transform& parent, const std::string& name, const std::string& label,
                   Vector2 size, float x, float y, std::function<void()> onClick, Color color) {
    Button& button = WidgetFactory::MakeButton(parent, name, label, size);
    if (auto* image = dynamic_cast<Image*>(button.targetGraphic()))
        image->SetColor(color);
    // The true includes inactive children. Buttons are often built under a parent that is still
    // switched off, and the caption must be found there too.
    if (Text* text = button.gameObject().GetComponentInChildren<Text>(true)) {
        text->SetColor(kText);
        text->SetFontSize(18);
    }
    At(button, x, y);
    // An empty std::function throws when called, so it is never added as a listener.
    if (onClick)
        button.onClick.AddListener(std::move(onClick));
    return button;
}

ScrollRect& List(Transform& parent, const std::string& name, Vector2 size, float x, float y) {
    ScrollRect& list = WidgetFactory::MakeScrollView(parent, name, size);
    if (auto* image = list.gameObject().GetComponent<Image>())
        image->SetColor(Color(0, 0, 0, 0.25f));
    // Rows that are 44 high then start 48 apart.
    if (RectTransform* content = list.content()) {
        if (auto* layout = content->gameObject().GetComponent<VerticalLayoutGroup>())
            layout->spacing = 4.0f;
    }
    At(list, x, y);
    return list;
}

}  // namespace sk::social_style

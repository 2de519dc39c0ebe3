/*
 * Creates styled widgets for the menu's builders on top of WidgetFactory. A typical helper makes
 * the widget with its name and size, recolours the parts it finds, sets fonts where there is text,
 * and ends by positioning it through At. Backdrop goes through Stretch instead, so it follows its
 * parent's size. The returned references let callers adjust a widget further or store its address
 * in a screen's fields.
 */
#include "content/menus/MenuStyle.h"

#include "menus/common/ButtonMessage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk::menu_style {

// Does nothing when the widget's transform is not a RectTransform, so one must be added before the
// call.
void At(Component& widget, float x, float y) {
    if (auto* rect = dynamic_cast<RectTransform*>(&widget.transform()))
        rect->SetAnchoredPosition(Vector2(x, y));
}

// With anchors at the parent's opposite corners and both offsets zero, the rectangle keeps
// matching the parent as it resizes. A root without a RectTransform gets one.
RectTransform& Stretch(GameObject& root) {
    auto* rect = dynamic_cast<RectTransform*>(&root.transform());
    if (rect == nullptr)
        rect = &root.AddComponent<RectTransform>();
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetOffsetMin(Vector2(0, 0));
    rect->SetOffsetMax(Vector2(0, 0));
    return *rect;
}

Image& Backdrop(Transform& parent, std::string name, Color color) {
    // The zero size does not matter, since Stretch sets the rectangle from its parent.
    Image& image = WidgetFactory::Panel(parent, std::move(name), Vector2(0, 0));
    Stretch(image.gameObject());
    image.SetColor(color);
    return image;
}

Image& Panel(Transform& parent, std::string name, Vector2 size, float x, float y, Color color) {
    Image& image = WidgetFactory::Panel(parent, std::move(name), size);
    image.SetColor(color);
    At(image, x, y);
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 size, float x, float y,
            int fontSize) {
    Text& label = WidgetFactory::Label(parent, std::move(name), std::move(text), size);
    label.SetColor(kText);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Keeps text out of hit testing, so the pointer meets the button or row behind it.
    label.SetRaycastTarget(false);
    At(label, x, y);
    return label;
}

Button& MakeButton(Transform& parent, std::string name, std::string label, Vector2 size, float x,
                   float y, GameObject* target, std::string handler, std::optional<int> argument,
                   Color color) {
    Button& button = WidgetFactory::MakeButton(parent, std::move(name), std::move(label), size);
    if (auto* image = dynamic_cast<Image*>(button.targetGraphic()))
        image->SetColor(color);
    if (Text* text = button.gameObject().GetComponentInChildren<Text>(true)) {
        text->SetColor(kText);
        text->SetFontSize(22);
    }
    At(button, x, y);
    // Both a target and a handler name are needed; with either missing the button is left unbound
    // and the argument is unused.
    if (target != nullptr && !handler.empty())
        ButtonMessage::Bind(button, *target, std::move(handler), argument);
    return button;
}

InputField& Field(Transform& parent, std::string name, std::string placeholder, Vector2 size,
                  float x, float y) {
    InputField& field =
        WidgetFactory::MakeInputField(parent, std::move(name), std::move(placeholder), size);
    if (auto* image = dynamic_cast<Image*>(field.targetGraphic()))
        image->SetColor(kField);
    if (Text* text = field.textComponent()) {
        text->SetColor(kDarkText);
        text->SetFontSize(22);
    }
    if (auto* hint = dynamic_cast<Text*>(field.placeholder())) {
        hint->SetColor(Color(0.45f, 0.47f, 0.52f, 1.0f));
        hint->SetFontSize(22);
    }
    At(field, x, y);
    return field;
}

}  // namespace sk::menu_style

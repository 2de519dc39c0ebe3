#pragma once

#include <optional>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class Button;
class Component;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Transform;

// The look and the building blocks shared by the menu's widget trees: one
// palette, widgets placed by their centre relative to the parent's centre,
// buttons bound by handler name.
namespace menu_style {

inline constexpr Color kScreen{0.10f, 0.12f, 0.17f, 1.0f};
inline constexpr Color kPanel{0.17f, 0.20f, 0.27f, 0.97f};
inline constexpr Color kButton{0.22f, 0.42f, 0.78f, 1.0f};
inline constexpr Color kAccent{0.93f, 0.55f, 0.16f, 1.0f};
inline constexpr Color kField{0.92f, 0.93f, 0.96f, 1.0f};
inline constexpr Color kText{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr Color kDarkText{0.08f, 0.09f, 0.12f, 1.0f};
inline constexpr Color kCover{0.0f, 0.0f, 0.0f, 0.72f};

// Centre of `widget` at (x, y) from the centre of its parent.
void At(Component& widget, float x, float y);
// A root that covers its parent.
RectTransform& Stretch(GameObject& root);
// A full-size coloured panel (a screen's background or a cover).
Image& Backdrop(Transform& parent, std::string name, Color color);
Image& Panel(Transform& parent, std::string name, Vector2 size, float x, float y,
             Color color = kPanel);
Text& Label(Transform& parent, std::string name, std::string text, Vector2 size, float x, float y,
            int fontSize = 22);
// A button whose click sends `handler` (with `argument`) to `target`;
// without a target it is bound by the caller.
Button& MakeButton(Transform& parent, std::string name, std::string label, Vector2 size, float x,
                   float y, GameObject* target = nullptr, std::string handler = {},
                   std::optional<int> argument = std::nullopt, Color color = kButton);
InputField& Field(Transform& parent, std::string name, std::string placeholder, Vector2 size,
                  float x, float y);

}  // namespace menu_style
}  // namespace sk

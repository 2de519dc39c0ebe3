#pragma once

#include <functional>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class Button;
class Canvas;
class Component;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

// The look and the building blocks of the in-match social panels: one
// palette, widgets placed by their centre relative to the parent's centre.
namespace social_style {

inline constexpr Color kPanel{0.10f, 0.12f, 0.17f, 0.92f};
inline constexpr Color kRow{0.20f, 0.23f, 0.30f, 0.95f};
inline constexpr Color kHighlight{0.93f, 0.55f, 0.16f, 0.95f};
inline constexpr Color kButton{0.22f, 0.42f, 0.78f, 1.0f};
inline constexpr Color kDanger{0.78f, 0.22f, 0.22f, 1.0f};
inline constexpr Color kText{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr Color kChatRow{0.0f, 0.0f, 0.0f, 0.35f};
inline constexpr Color kCover{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// A canvas scaled from the reference size, drawn in `order`.
Canvas& MakeCanvas(const char* name, int order);

// An inactive object under `parent` (its components wake when it is shown,
// once their fields are set), with a rectangle of `size` centred at (x, y).
GameObject& Node(Transform& parent, const std::string& name, Vector2 size, float x, float y);
// The same, active.
RectTransform& Place(Transform& parent, const std::string& name, Vector2 size, float x, float y);
// Centre of `widget` at (x, y) from the centre of its parent.
void At(Component& widget, float x, float y);
// A rectangle that covers its parent.
RectTransform& Stretch(GameObject& object);
Image& Panel(Transform& parent, const std::string& name, Vector2 size, float x, float y,
             Color color = kPanel);
Text& Label(Transform& parent, const std::string& name, const std::string& text, Vector2 size,
            float x, float y, int fontSize = 20);
Button& MakeButton(Transform& parent, const std::string& name, const std::string& label,
                   Vector2 size, float x, float y, std::function<void()> onClick = {},
                   Color color = kButton);
// A scroll list whose content stacks its children from the top.
ScrollRect& List(Transform& parent, const std::string& name, Vector2 size, float x, float y);

}  // namespace social_style
}  // namespace sk

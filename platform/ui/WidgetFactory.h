#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class Canvas;
class GameObject;
class World;
class Transform;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class InputField;
class Dropdown;
class ScrollRect;

// Ready-made widget trees, wired the way their components expect, for screens
// built in code and for tests. Each is created under `parent` (keeping local
// values), centred on its anchors with the given size; callers move them.
// They come in the engine's default look: white images, dark grey text, half
// transparent panels, grey placeholders.
class WidgetFactory {
public:
    static constexpr Color kTextColor{0.196f, 0.196f, 0.196f, 1.0f};
    static constexpr Color kCheckColor{0.22f, 0.55f, 0.95f, 1.0f};
    static constexpr Color kPlaceholderColor{0.196f, 0.196f, 0.196f, 0.5f};
    static constexpr Color kPanelColor{1.0f, 1.0f, 1.0f, 0.392f};

    // A root canvas scaled with the screen from `reference` so that all of the
    // reference fits on any screen shape (ScreenMatchMode::Expand), drawn in
    // `order`.
    static Canvas& ScreenCanvas(std::string name, Vector2 reference, int order);
    // The same canvas on `root`, which already has its rectangle (a template's
    // root, laid out by its builder).
    static Canvas& ScreenCanvas(GameObject& root, Vector2 reference, int order);
    // Widgets laid out from the middle of a `reference`-sized screen (anchored
    // at the centre of `parent`, a screen-sized rect), each away from the
    // middle pinned to its nearest edges instead, at the same place on the
    // reference: on a screen of another shape they keep their distance to
    // the edges, as widgets pinned there by their builders do. Across, a
    // middle band (an eighth of the width each way) stays in the middle; up
    // and down, each half goes to its own edge whole, so rows of one cluster
    // keep their spacing. Screen-sized groups are pinned within, and so are
    // empty points in the middle that only group widgets (made screen-sized).
    static void PinToNearestEdges(RectTransform& parent, Vector2 reference);
    // A copy of the world's template `templateName` under `canvas`, named
    // after it, its anchors laid out against the screen once the canvas is
    // fitted; nullptr when the world has no such template.
    static GameObject* CopyTemplateInto(Canvas& canvas, const std::string& templateName);

    static Image& Panel(Transform& parent, std::string name, Vector2 size);
    static Text& Label(Transform& parent, std::string name, std::string text, Vector2 size);
    // An image with a button and a stretched label child named "Text".
    static Button& MakeButton(Transform& parent, std::string name, std::string label, Vector2 size);
    // Background with a "Checkmark" image that shows while on.
    static Toggle& MakeToggle(Transform& parent, std::string name, Vector2 size);
    // "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
    static Slider& MakeSlider(Transform& parent, std::string name, Vector2 size);
    // Background with "Text" and "Placeholder" children.
    static InputField& MakeInputField(Transform& parent, std::string name, std::string placeholder,
                                      Vector2 size);
    // Background with a caption child "Label".
    static Dropdown& MakeDropdown(Transform& parent, std::string name,
                                  const std::vector<std::string>& options, Vector2 size);
    // "Viewport" (masked) over a "Content" that stacks its children from the
    // top and grows to fit them.
    static ScrollRect& MakeScrollView(Transform& parent, std::string name, Vector2 size);
};

}  // namespace sk

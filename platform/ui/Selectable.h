#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace sk {

class Graphic;
class RectTransform;

// Tints of a widget's target graphic by state; the window multiplies the
// graphic's colour by the current one (the graphic's own colour is left alone,
// so fades and colour tweens keep working).
struct ColorBlock {
    Color normalColor = Color::white;
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
};

// Base of the widgets a player operates. It is interactable when its own flag,
// its canvas groups and its enabled state all allow it; a widget that is not
// interactable still catches the pointer (nothing behind it reacts) but does
// nothing with it.
class Selectable : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Handle<Graphic>(graphic); }
    // Held down by a pointer that went down on it.
    bool isPressed() const { return pressed_; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    // The tint for the current state: disabled, pressed or normal.
    Color currentTint() const;
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDisable() override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    Handle<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace sk

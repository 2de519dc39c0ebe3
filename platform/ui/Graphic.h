#pragma once

#include "platform/base/Color.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Canvas;
class RectTransform;

// Base of drawn widgets: a colour and whether pointers hit it. The window draws
// with `color()` times the alpha of the canvas groups above (inheritedAlpha).
class Graphic : public MonoBehaviour {
public:
    void Awake() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Only the alpha channel of the colour.
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The alpha shown: colour alpha times the canvas groups above.
    float inheritedAlpha() const;
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object, active or not.
    Canvas* canvas() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace sk

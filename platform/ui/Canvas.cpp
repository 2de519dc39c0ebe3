/*
 * Sizes a root canvas to the screen and works out its scale and sorting order. FitScreen takes the
 * scale from ScaleFactorFor, stores it, and sets the RectTransform so that its scaled size covers
 * the screen. Nested canvases are left alone by FitScreen and, unless they override sorting, take
 * their order from the canvas above.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sk {

Canvas& Canvas::Create(std::string name) {
    // The RectTransform comes first because the canvas needs one for its layout.
    RectTransform& rt = RectTransform::Create(std::move(name));
    return rt.gameObject().AddComponent<Canvas>();
}

void Canvas::Awake() {
    // The per-world routing and layout service starts with the first canvas.
    world().Service<EventSystem>();
    if (rectTransform() == nullptr) {
        world().log().Warning("Canvas on '" + name() + "' has no RectTransform");
    }
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

float Canvas::scaleFactor() const {
    return scaleMode_ == CanvasScaleMode::ScaleWithScreenSize ? appliedScale_ : scaleFactor_;
}

void Canvas::SetScaleFactor(float value) {
    // Bad values, NaN included, leave the old scale in place; FitScreen divides by it.
    if (value > 0.0f && std::isfinite(value)) {
        scaleFactor_ = value;
    }
}

void Canvas::SetReferenceResolution(Vector2 value) {
    if (value.x > 0.0f && value.y > 0.0f) {
        referenceResolution_ = value;
    }
}

void Canvas::SetMatchWidthOrHeight(float value) {
    match_ = std::clamp(value, 0.0f, 1.0f);
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    // The search starts at the parent, or the canvas would find itself.
    return p == nullptr || p->gameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Doesn't stop at the first canvas found: the last one met on the way up is the outermost.
    for (Transform* p = transform().parent(); p != nullptr; p = p->parent()) {
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) {
            root = c;
        }
    }
    return *root;
}

int Canvas::effectiveSortingOrder() {
    // With a root of order 5, a nested canvas of order 3 yields 5, or 3 if it overrides sorting.
    if (isRootCanvas() || overrideSorting_) {
        return sortingOrder_;
    }
    Canvas* parentCanvas = transform().parent()->gameObject().GetComponentInParent<Canvas>(true);
    return parentCanvas != nullptr ? parentCanvas->effectiveSortingOrder() : sortingOrder_;
}

float Canvas::ScaleFactorFor(int width, int height) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // An empty screen has no usable ratio: its logarithm or a later division by the scale would
    // break.
    if (width <= 0 || height <= 0) {
        return 1.0f;
    }
    // The smaller ratio keeps the whole reference area visible: 1600x600 against 800x600 gives
    // min(2, 1) = 1.
    if (screenMatchMode_ == ScreenMatchMode::Expand)
        return std::min(static_cast<float>(width) / referenceResolution_.x,
                        static_cast<float>(height) / referenceResolution_.y);
    // Blend in log space so that matching halfway treats both axes alike.
    const float lw = std::log2(static_cast<float>(width) / referenceResolution_.x);
    const float lh = std::log2(static_cast<float>(height) / referenceResolution_.y);
    // Match 0 follows the width and 1 the height. For 1600x300 against 800x600, lw is 1 and lh is
    // -1, so 0.5 gives a scale of 1, where a plain average of 2 and 0.5 would give 1.25.
    return std::pow(2.0f, lw + (lh - lw) * match_);
}

void Canvas::FitScreen(int width, int height) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) {
        return;
    }
    // Stored first, because scaleFactor() reads it back in ScaleWithScreenSize mode.
    appliedScale_ = ScaleFactorFor(width, height);
    const float s = scaleFactor();
    const float w = static_cast<float>(std::max(width, 0));
    const float h = static_cast<float>(std::max(height, 0));
    // With both anchors at one point, sizeDelta is the full size.
    if (rt->anchorMin() != Vector2::zero || rt->anchorMax() != Vector2::zero) {
        rt->SetAnchors(Vector2::zero, Vector2::zero);
    }
    if (rt->pivot() != Vector2(0.5f, 0.5f)) {
        rt->SetPivot(Vector2(0.5f, 0.5f));
    }
    // Size in canvas units: a 1600x900 screen at scale 2 gives 800x450, which the local scale
    // brings back to full size.
    if (rt->sizeDelta() != Vector2(w / s, h / s)) {
        rt->SetSizeDelta(Vector2(w / s, h / s));
    }
    rt->SetLocalScale(Vector3(s, s, s));
    rt->SetLocalRotation(Quaternion::identity);
    // The pivot is the centre, so half the screen size puts the lower left corner at the origin.
    rt->SetPosition(Vector3(w / 2.0f, h / 2.0f, 0.0f));
}

void Canvas::ForceUpdateCanvases() {
    // Does nothing when no world is current.
    if (World* w = World::Current()) {
        w->Service<EventSystem>().UpdateCanvases();
    }
}

}  // namespace sk

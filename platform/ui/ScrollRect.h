#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// A scrolling view: dragging (or the wheel) moves the content inside the
// viewport, following the finger from where it went down. Clamped and elastic
// views keep the content covering the viewport (there is no rubber band past
// the ends). Dragging a list that starts on a button inside it clicks nothing.
class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    WidgetEvent<Vector2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* rect) { content_ = Handle<RectTransform>(rect); }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rect) { viewport_ = Handle<RectTransform>(rect); }
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(); }
    bool dragging() const { return dragging_; }

    // 0 shows the start (left, bottom), 1 the end (right, top).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
    };
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;
    // How far the content must move to stay inside, for a move by `delta`.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalized(int axis, float value);
    bool Clamps() const { return movementType != ScrollMovementType::Unrestricted; }

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 lastPosition_;
    bool dragging_ = false;
};

}  // namespace sk

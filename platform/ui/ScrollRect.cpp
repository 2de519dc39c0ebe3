/*
 * Moves a content rectangle behind a viewport by drag, wheel, inertia or normalized position.
 * Bounds of both are compared in the viewport's space, and Offset turns a planned move into the
 * correction that keeps the viewport covered. Drag and wheel apply their moves at once through
 * SetContentPosition. LateUpdate glides on with the velocity left by the last drag and stands
 * still while a drag is on.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

// Null only when no viewport is set and this object has no rectangle of its own.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    return dynamic_cast<RectTransform*>(&transform());
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    if (view == nullptr) {
        return {};
    }
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* view = viewport();
    if (c == nullptr || view == nullptr) {
        return {};
    }
    // Starts inverted, so the first corner replaces both ends. Using all four corners gives an
    // upright box even for rotated content.
    Bounds2 b{Vector2(Mathf::Infinity, Mathf::Infinity),
              Vector2(Mathf::NegativeInfinity, Mathf::NegativeInfinity)};
    for (const Vector3& corner : c->worldCorners()) {
        const Vector3 local = view->InverseTransformPoint(corner);
        b.min = Vector2::Min(b.min, Vector2(local.x, local.y));
        b.max = Vector2::Max(b.max, Vector2(local.x, local.y));
    }
    // Content smaller than the view counts as the view's size around its pivot.
    const Bounds2 v = ViewBounds();
    // Without this padding, short content could not satisfy both ends in Offset. Content 60 high
    // in a view of 100 with pivot y 1 grows by 40 at the bottom only, so it rests at the top.
    const Vector2 excess = v.size() - b.size();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            const float p = c->pivot()[a];
            b.min[a] -= excess[a] * p;
            b.max[a] += excess[a] * (1.0f - p);
        }
    }
    return b;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovementType::Unrestricted) {
        return offset;
    }
    const Bounds2 v = ViewBounds();
    const Bounds2 c = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) {
            continue;
        }
        const float lo = c.min[a] + delta[a];
        const float hi = c.max[a] + delta[a];
        // The padded content is at least as large as the view, so at most one end can show a gap.
        // With the view at 0..100 and content at -50..150, a delta of 70 puts the low end at 20
        // and the correction is -20.
        if (lo > v.min[a]) {
            offset[a] = v.min[a] - lo;
        } else if (hi < v.max[a]) {
            offset[a] = v.max[a] - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    Vector2 pos = c->anchoredPosition();
    if (horizontal) {
        pos.x = anchored.x;
    }
    if (vertical) {
        pos.y = anchored.y;
    }
    // Listeners hear only of real movement; a drag pushing against the end raises no event.
    if (pos == c->anchoredPosition()) {
        return;
    }
    c->SetAnchoredPosition(pos);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds2 v = ViewBounds();
    const Bounds2 c = ContentBounds();
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        const float range = c.size()[a] - v.size()[a];
        // Nothing to scroll on this axis, and dividing by the range would fail, so the result is
        // just one end or the other.
        if (range <= 0.0f) {
            n[a] = v.min[a] > c.min[a] ? 1.0f : 0.0f;
        } else {
            n[a] = (v.min[a] - c.min[a]) / range;
        }
    }
    return n;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const Bounds2 v = ViewBounds();
    const Bounds2 b = ContentBounds();
    const float range = b.size()[axis] - v.size()[axis];
    // Inverse of normalizedPosition(). With the view at 0..100, content at -50..150 and value
    // 0.25, the low end must be at -25, so the content moves by +25. Unlike SetContentPosition,
    // this ignores the horizontal and vertical switches.
    const float wantedMin = v.min[axis] - std::clamp(value, 0.0f, 1.0f) * range;
    Vector2 pos = c->anchoredPosition();
    pos[axis] += wantedMin - b.min[axis];
    if (pos == c->anchoredPosition()) {
        return;
    }
    c->SetAnchoredPosition(pos);
    velocity_[axis] = 0.0f;
    onValueChanged.Invoke(normalizedPosition());
}

// Each axis that moves raises its own event, so listeners may be called twice.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}

// A press stops a gliding view at once, before it is known whether a drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    RectTransform* view = viewport();
    if (content_.Get() == nullptr || view == nullptr) {
        return;
    }
    // From the press point, so the content stays under the finger once the drag
    // threshold is passed (even when one move crosses it).
    pointerStart_ = view->ScreenToLocal(event.pressPosition);
    contentStart_ = content_->anchoredPosition();
    lastPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    if (!dragging_ || c == nullptr || view == nullptr) {
        return;
    }
    // The content's parent may be scaled against the viewport; work in its units.
    const Vector2 local = view->ScreenToLocal(event.position);
    // Measured from the start of the drag, not from the last event, so clamped moves do not add
    // up: after overshooting the end, the content waits until the finger is back where it left it.
    Vector2 target = contentStart_ + (local - pointerStart_);
    const Vector2 current = c->anchoredPosition();
    Vector2 move = target - current;
    if (!horizontal) {
        move.x = 0.0f;
    }
    if (!vertical) {
        move.y = 0.0f;
    }
    if (Clamps()) {
        move += Offset(move);
    }
    SetContentPosition(current + move);
    const float dt = world().clock().unscaledDeltaTime();
    if (dt > 0.0f) {
        // Taken from how far the content really moved, after clamping, so pushing against an end
        // leaves no speed for the glide.
        velocity_ = (c->anchoredPosition() - lastPosition_) / dt;
    }
    lastPosition_ = c->anchoredPosition();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) {
        velocity_ = Vector2();
    }
}

void ScrollRect::OnScroll(PointerEventData& event) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    Vector2 delta = event.scrollDelta;
    delta.y *= -1.0f;
    // A view with one axis takes the stronger of the two wheel directions, so a sideways wheel
    // also scrolls a vertical list: (3, 1) becomes (3, -1) after the flip and then (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 move = delta * scrollSensitivity;
    if (Clamps()) {
        move += Offset(move);
    }
    SetContentPosition(c->anchoredPosition() + move);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (c == nullptr || dragging_) {
        return;
    }
    const float dt = world().clock().unscaledDeltaTime();
    if (dt <= 0.0f) {
        return;
    }
    Vector2 move;
    if (inertia && velocity_.sqrMagnitude() > 1e-4f) {
        // The rate is the share of speed left after one second, 13.5% by default. Raising it to dt
        // makes the decay independent of the frame rate.
        velocity_ *= std::pow(decelerationRate, dt);
        if (velocity_.sqrMagnitude() < 1.0f) {
            velocity_ = Vector2();
        }
        move = velocity_ * dt;
    }
    if (Clamps()) {
        // Runs even without any speed, so content or a viewport that changed size is brought back
        // into place. Only the axis that hit an end loses its velocity.
        const Vector2 offset = Offset(move);
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0.0f) {
                velocity_[a] = 0.0f;
            }
        }
        move += offset;
    }
    if (move.sqrMagnitude() > 0.0f) {
        SetContentPosition(c->anchoredPosition() + move);
    }
}

}  // namespace sk

/*
 * Keeps a number inside a range and moves the fill and handle rectangles to match it. A press or
 * drag becomes a fraction of the track, then a value, and ends in Set just like a value assigned
 * from code, so clamping, drawing and notification share one path. Drawing works from
 * normalizedValue alone, with axis and reversed mapping that fraction onto the chosen direction.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace sk {

float Slider::Clamp(float value) const {
    // A NaN would survive the clamp, and since it equals nothing, Set would see a change on every
    // call.
    if (std::isnan(value)) {
        value = min_;
    }
    // The bounds are sorted because std::clamp needs the lower one first; a range of 10 to 0 still
    // accepts 4.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) {
        v = Mathf::Round(v);
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    // Compared after clamping, so on a range of 0 to 1, setting 5 and then 7 raises at most one
    // event.
    if (v == value_) {
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Set(value_, true);
    // Needed when Set returns early: the value may still fit while its fraction moves. With
    // maximum 10 and value 5, raising the minimum from 0 to 4 takes the fraction from 0.5 to about
    // 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (max_ == min_) {
        return 0.0f;
    }
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Handle<RectTransform>(rect);
    UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo(0, 0);
        Vector2 hi(1, 1);
        // At 0.25 the fill spans 0 to 0.25 of the axis, or 0.75 to 1 when reversed.
        if (reversed()) {
            lo[a] = 1.0f - n;
        } else {
            hi[a] = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo(0, 0);
        Vector2 hi(1, 1);
        // Equal anchors pin the handle to one point of the axis, while it still spans the other.
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& event) {
    // The track is the handle's parent, else the fill's, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.Get()) {
        track = h->parentRectTransform();
    }
    if (track == nullptr && fillRect_.Get() != nullptr) {
        track = fillRect_->parentRectTransform();
    }
    if (track == nullptr) {
        track = rectTransform();
    }
    if (track == nullptr) {
        return;
    }
    const Rect r = track->rect();
    const int a = axis();
    const float length = r.size()[a];
    if (length <= 0.0f) {
        return;
    }
    const Vector2 local = track->ScreenToLocal(event.position);
    float n = std::clamp((local[a] - r.min()[a]) / length, 0.0f, 1.0f);
    // Undoes the mirroring done when drawing. RightToLeft on a track 200 long, a pointer 50 from
    // the minimum edge gives 0.25, then 0.75, which is 7.5 on a range of 0 to 10.
    if (reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        UpdateDrag(event);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    // Sliders follow the finger at once, without the drag threshold.
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) {
        UpdateDrag(event);
    }
}

}  // namespace sk

#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set from code or by pressing and
// dragging along the slider. The value is always clamped (and rounded with
// wholeNumbers); listeners hear only real changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    WidgetEvent<float> onValueChanged;

    float minValue() const { return min_; }
    void SetMinValue(float value);
    float maxValue() const { return max_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    // Rectangles moved with the value: the fill's far anchor and the handle.
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& event);
    int axis() const;
    bool reversed() const;

    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace sk

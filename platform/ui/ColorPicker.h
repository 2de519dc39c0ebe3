#pragma once

#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

// Picks a colour by hue, saturation and value. Pressing or dragging in the
// picker's rectangle chooses saturation (left to right) and value (bottom to
// top); the hue comes from the hue slider when one is set (its range is used
// as 0..1). Alpha is kept as given.
class ColorPicker : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    WidgetEvent<Color> onColorChanged;

    Color color() const { return color_; }
    void SetColor(Color c) { Set(c, true); }
    void SetColorWithoutNotify(Color c) { Set(c, false); }
    float hue() const { return h_; }
    float saturation() const { return s_; }
    float value() const { return v_; }
    // Each in 0..1.
    void SetHSV(float h, float s, float v);

    Slider* hueSlider() const { return hueSlider_.Get(); }
    void SetHueSlider(Slider* slider);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnDestroy() override;

private:
    void Set(Color c, bool notify);
    void FromHsv(bool notify);
    void PickAt(Vector2 screenPoint);

    Color color_ = Color::white;
    float h_ = 0.0f;
    float s_ = 0.0f;
    float v_ = 1.0f;
    Handle<Slider> hueSlider_;
    int hueListener_ = 0;
};

}  // namespace sk

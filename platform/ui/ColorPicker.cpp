/*
 * Keeps a colour and its hue, saturation and value side by side, since a colour alone cannot hold
 * the hue of a grey. Set goes from colour to components and moves the slider; the slider, SetHSV
 * and pointer input change the components and reach the colour through FromHsv. Both ways notify
 * only when the colour really changed.
 */
#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace sk {
namespace {

float Unit(float v) {
    // std::clamp would let NaN through, because its comparisons with NaN are false.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void ColorPicker::Set(Color c, bool notify) {
    c = Color(Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a));
    const bool changed = !(c == color_);
    color_ = c;
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    Color::RGBToHSV(c, h, s, v);
    // Grey has no hue and black no saturation: keep what the user had.
    if (s > 0.0f && v > 0.0f) {
        h_ = h;
    }
    if (v > 0.0f) {
        s_ = s;
    }
    v_ = v;
    if (Slider* slider = hueSlider_.Get()) {
        // Set silently, as the slider's listener would otherwise recompute the colour from here.
        // With a range of 0 to 360, hue 0.5 puts it at 180.
        slider->SetValueWithoutNotify(slider->minValue() +
                                      h_ * (slider->maxValue() - slider->minValue()));
    }
    if (changed && notify) {
        onColorChanged.Invoke(color_);
    }
}

void ColorPicker::SetHSV(float h, float s, float v) {
    h_ = Unit(h);
    s_ = Unit(s);
    v_ = Unit(v);
    FromHsv(true);
}

void ColorPicker::FromHsv(bool notify) {
    Color c = Color::HSVToRGB(h_, s_, v_, false);
    // HSV carries no alpha, so the present one is kept.
    c.a = color_.a;
    const bool changed = !(c == color_);
    color_ = c;
    if (changed && notify) {
        onColorChanged.Invoke(color_);
    }
}

void ColorPicker::SetHueSlider(Slider* slider) {
    if (Slider* old = hueSlider_.Get()) {
        old->onValueChanged.RemoveListener(hueListener_);
    }
    hueSlider_ = Handle<Slider>(slider);
    if (slider == nullptr) {
        return;
    }
    // The listener holds a handle, so a slider that outlives the picker finds null and does
    // nothing.
    Handle<ColorPicker> me(this);
    hueListener_ = slider->onValueChanged.AddListener([me](float) {
        ColorPicker* p = me.Get();
        Slider* s = p != nullptr ? p->hueSlider_.Get() : nullptr;
        if (s != nullptr) {
            p->h_ = s->normalizedValue();
            p->FromHsv(true);
        }
    });
}

void ColorPicker::PickAt(Vector2 screenPoint) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !IsInteractable()) {
        return;
    }
    const Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    const Vector2 local = rt->ScreenToLocal(screenPoint);
    // With r.x -100 and width 200, a local x of -50 gives saturation 0.25. Drags beyond the
    // rectangle stick to its edge.
    s_ = Unit((local.x - r.x) / r.width);
    v_ = Unit((local.y - r.y) / r.height);
    FromHsv(true);
}

void ColorPicker::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    PickAt(event.position);
}

void ColorPicker::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void ColorPicker::OnDrag(PointerEventData& event) {
    PickAt(event.position);
}

void ColorPicker::OnDestroy() {
    if (Slider* s = hueSlider_.Get()) {
        s->onValueChanged.RemoveListener(hueListener_);
    }
}

}  // namespace sk

/*
 * Lets a slider running from 0 to 1 pick a colour from a gradient and give it to a whole group of
 * lights. Start checks the parts, places the handle and then subscribes; each later slider change
 * goes to OnColorSliderChanged, until OnDestroy ends the subscription.
 */
#include "sandbox/daynight/LightColorSliderController.h"

#include "platform/engine/Debug.h"

namespace sk {

void LightColorSliderController::Start() {
    const char* missing = nullptr;
    if (!colorSlider)
        missing = "Slider";
    else if (lights.empty())
        missing = "Light";
    else if (!colorGradient)
        missing = "Colour";
    if (missing != nullptr) {
        Debug::LogError(missing);
        SetEnabled(false);
        return;
    }
    Slider& slider = *colorSlider;
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    // The first light alone decides where the handle begins; if its handle is empty, the slider
    // begins at 1.
    const Light* first = lights.front().Get();
    const Color start = colorGradient->Evaluate(0.0f);
    // Exactly, channel by channel: a colour a hair off the gradient's start is not at it.
    const bool atStart = first != nullptr && first->color().r == start.r &&
                         first->color().g == start.g && first->color().b == start.b &&
                         first->color().a == start.a;
    slider.SetValue(atStart ? 0.0f : 1.0f);
    // Subscribed after SetValue, so placing the handle does not recolour the lights through this
    // listener.
    slider.onValueChanged.AddListener(*this, [this](float value) { OnColorSliderChanged(value); });
}

void LightColorSliderController::OnDestroy() {
    if (Slider* slider = colorSlider.Get())
        slider->onValueChanged.RemoveListeners(*this);
}

void LightColorSliderController::OnColorSliderChanged(float value) {
    if (!colorGradient)
        return;
    const Color color = colorGradient->Evaluate(value);
    for (const Handle<Light>& light : lights) {
        if (Light* target = light.Get())
            target->SetColor(color);
    }
}

}  // namespace sk

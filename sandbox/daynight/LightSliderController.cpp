/*
 * Ties a slider to the intensity of a group of lights. Start turns the first light's intensity
 * into a handle position before it subscribes, and OnIntensitySliderChanged does the reverse for
 * the whole group.
 */
#include "sandbox/daynight/LightSliderController.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace sk {

void LightSliderController::Start() {
    if (!lightSlider || lights.empty()) {
        Debug::LogError(!lightSlider ? "Slider" : "Light");
        SetEnabled(false);
        return;
    }
    Slider& slider = *lightSlider;
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    float value = 0.0f;
    const Light* first = lights.front().Get();
    // Equal limits would divide by zero, so the handle then stays at 0. With limits 2 and 6, an
    // intensity of 3 gives (3 - 2) / 4 = 0.25.
    if (first != nullptr && maxIntensity != minIntensity)
        value = std::clamp((first->intensity() - minIntensity) / (maxIntensity - minIntensity),
                           0.0f, 1.0f);
    slider.SetValue(value);
    slider.onValueChanged.AddListener(*this, [this](float v) { OnIntensitySliderChanged(v); });
}

void LightSliderController::OnDestroy() {
    if (Slider* slider = lightSlider.Get())
        slider->onValueChanged.RemoveListeners(*this);
}

void LightSliderController::OnIntensitySliderChanged(float value) {
    const float intensity =
        minIntensity + std::clamp(value, 0.0f, 1.0f) * (maxIntensity - minIntensity);
    for (const Handle<Light>& light : lights) {
        if (Light* target = light.Get())
            target->SetIntensity(intensity);
    }
}

}  // namespace sk

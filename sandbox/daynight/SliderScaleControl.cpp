/*
 * Reads the slider anew each frame, with no listener, and gives every listed object that still
 * exists the same scale on all three axes.
 */
#include "sandbox/daynight/SliderScaleControl.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace sk {

void SliderScaleControl::Start() {
    if (!scaleSlider) {
        Debug::LogError("Scale Slider " + gameObject().name());
        SetEnabled(false);
    }
}

void SliderScaleControl::Update() {
    const Slider* slider = scaleSlider.Get();
    if (slider == nullptr || objectsToScale.empty())
        return;
    // With the default limits, a slider at 0.5 gives 1 + 9 * 0.5 = 5.5.
    const float s = minScale + (maxScale - minScale) * std::clamp(slider->value(), 0.0f, 1.0f);
    for (const Handle<GameObject>& object : objectsToScale) {
        if (GameObject* target = object.Get())
            target->transform().SetLocalScale(Vector3(s, s, s));
    }
}

}  // namespace sk

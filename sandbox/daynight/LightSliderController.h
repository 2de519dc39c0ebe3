#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Light.h"
#include "platform/ui/Slider.h"

namespace sk {

// A brightness slider for a group of lights, from minIntensity to maxIntensity.
class LightSliderController : public MonoBehaviour {
public:
    Handle<Slider> lightSlider;
    std::vector<Handle<Light>> lights;
    float minIntensity = 0.0f;
    float maxIntensity = 1.0f;

    void Start() override;
    void OnDestroy() override;

    void OnIntensitySliderChanged(float value);
};

}  // namespace sk

#pragma once

#include <optional>
#include <vector>

#include "platform/anim/Gradient.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Light.h"
#include "platform/ui/Slider.h"

namespace sk {

// A slider over a colour gradient that recolours a group of lights.
class LightColorSliderController : public MonoBehaviour {
public:
    Handle<Slider> colorSlider;
    std::vector<Handle<Light>> lights;
    std::optional<Gradient> colorGradient;

    void Start() override;
    void OnDestroy() override;

    void OnColorSliderChanged(float value);
};

}  // namespace sk

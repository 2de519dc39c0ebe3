#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Slider.h"

namespace sk {

// Scales a group of objects evenly after a slider, from minScale to maxScale.
class SliderScaleControl : public MonoBehaviour {
public:
    Handle<Slider> scaleSlider;
    std::vector<Handle<GameObject>> objectsToScale;
    float minScale = 1.0f;
    float maxScale = 10.0f;

    void Start() override;
    void Update() override;
};

}  // namespace sk

#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Camera.h"
#include "platform/ui/Slider.h"

namespace sk {

// Far clipping distance of a camera (the main one unless set) from a slider
// read as 0 to 1, every frame.
class CameraDrawDistanceController : public MonoBehaviour {
public:
    Handle<Slider> drawDistanceSlider;
    float minDrawDistance = 50.0f;
    float maxDrawDistance = 500.0f;
    Handle<Camera> targetCamera;

    void Start() override;
    void Update() override;
};

// Vertical field of view from a slider read as 0 to 1.
class CameraFOVController : public MonoBehaviour {
public:
    Handle<Slider> fovSlider;
    float minFov = 30.0f;
    float maxFov = 90.0f;
    float defaultFov = 60.0f;
    Handle<Camera> targetCamera;

    void Start() override;
    void OnDestroy() override;
    void SetFovFromSlider(float value);
};

// The engine's quality level from a slider with one position per level, the
// highest level at the left. It starts at the current level and applies a
// position when the player moves it, so the quality dropdown beside it keeps
// working.
class CameraQualityController : public MonoBehaviour {
public:
    Handle<Slider> qualitySlider;
    Handle<Camera> targetCamera;
    int maxQualityIndex = 0;

    void Start() override;
    void Update() override;
    // The level a slider position selects.
    int LevelFor(float position) const;

private:
    float applied_ = -1.0f;  // the position last applied
};

// The target frame rate from a slider of whole numbers; not kept.
class FpsSliderController : public MonoBehaviour {
public:
    Handle<Slider> fpsSlider;
    int minFps = 30;
    int maxFps = 1000;

    void Start() override;
    void OnDestroy() override;
    void SetTargetFps(float value);
};

}  // namespace sk

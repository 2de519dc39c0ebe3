/*
 * Lets sliders control a camera's draw distance and field of view, the engine's quality level and
 * the target frame rate. Each Start checks its handles first and switches its component off when
 * one it needs is missing. Draw distance and quality then poll their slider in Update, while field
 * of view and frame rate listen for changes and must drop their listeners in OnDestroy.
 */
#include "menus/settings/CameraControllers.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {

// The camera set in the scene, else the main one; false (with `error` and the
// component off) when there is none.
bool TakeCamera(MonoBehaviour& owner, Handle<Camera>& camera, const std::string& error) {
    // A camera found here is written back to the caller's handle, so the component stays with it
    // even if another camera becomes the main one.
    if (!camera)
        camera = Camera::main();
    if (camera)
        return true;
    Debug::LogError(error + owner.gameObject().name());
    owner.SetEnabled(false);
    return false;
}

// Under the default rounding mode, nearbyint sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// ------------------------------------------------------------------ draw distance

void CameraDrawDistanceController::Start() {
    if (!drawDistanceSlider) {
        Debug::LogError("Draw Distance " + gameObject().name());
        SetEnabled(false);
        return;
    }
    if (!TakeCamera(*this, targetCamera, "Camera "))
        return;
    targetCamera->SetFarClipPlane(minDrawDistance);
}

// Both handles are looked up anew on each call, as either object can be destroyed after Start.
// With the default limits, a slider at 0.5 gives 50 + 0.5 * 450 = 275.
void CameraDrawDistanceController::Update() {
    Slider* slider = drawDistanceSlider.Get();
    Camera* camera = targetCamera.Get();
    if (slider == nullptr || camera == nullptr)
        return;
    camera->SetFarClipPlane(minDrawDistance + std::clamp(slider->value(), 0.0f, 1.0f) *
                                                  (maxDrawDistance - minDrawDistance));
}

// ------------------------------------------------------------------ field of view

void CameraFOVController::Start() {
    if (!fovSlider) {
        Debug::LogError("FOV Slider не назначен на " + gameObject().name());
        SetEnabled(false);
        return;
    }
    if (!TakeCamera(*this, targetCamera, "Камера не найдена для "))
        return;
    targetCamera->SetFieldOfView(defaultFov);
    const float range = maxFov - minFov;
    // Turns the default angle back into a slider position: (60 - 30) / 60 = 0.5 with the default
    // values. Equal limits would divide by zero, so they give 0. A default outside the limits puts
    // the slider at an end, while the camera keeps the default until the slider moves.
    fovSlider->SetValueWithoutNotify(
        range == 0.0f ? 0.0f : std::clamp((defaultFov - minFov) / range, 0.0f, 1.0f));
    fovSlider->onValueChanged.AddListener(*this, [this](float v) { SetFovFromSlider(v); });
}

// The listener holds `this`, so it must go before the component does.
void CameraFOVController::OnDestroy() {
    if (Slider* slider = fovSlider.Get())
        slider->onValueChanged.RemoveListeners(*this);
}

void CameraFOVController::SetFovFromSlider(float value) {
    if (Camera* camera = targetCamera.Get())
        camera->SetFieldOfView(minFov + std::clamp(value, 0.0f, 1.0f) * (maxFov - minFov));
}

// ------------------------------------------------------------------ quality

void CameraQualityController::Start() {
    if (!qualitySlider) {
        Debug::LogError("Quality Slider " + gameObject().name());
        SetEnabled(false);
        return;
    }
    if (!TakeCamera(*this, targetCamera, "Camera "))
        return;
    // With no quality levels this is -1; the slider then gets the range 0 to 0 instead of a
    // negative one.
    maxQualityIndex = static_cast<int>(QualitySettings::names().size()) - 1;
    // One whole position per level, so every position selects its own.
    qualitySlider->SetMinValue(0.0f);
    qualitySlider->SetMaxValue(static_cast<float>(std::max(maxQualityIndex, 0)));
    qualitySlider->SetWholeNumbers(true);
    // Positions run against the levels: with six levels and level 2 active, the slider stands at 5
    // - 2 = 3, and LevelFor(3) gives 2 again. Storing it in `applied_` keeps the first Update from
    // setting the level anew.
    applied_ = static_cast<float>(maxQualityIndex - QualitySettings::GetQualityLevel());
    qualitySlider->SetValueWithoutNotify(applied_);
}

int CameraQualityController::LevelFor(float position) const {
    const float top = static_cast<float>(std::max(maxQualityIndex, 0));
    return RoundHalfEven(top - std::clamp(position, 0.0f, top));
}

void CameraQualityController::Update() {
    Slider* slider = qualitySlider.Get();
    if (slider == nullptr || !targetCamera)
        return;
    // An exact comparison works because `applied_` is a copy of the slider's own value. A level
    // set elsewhere leaves the slider alone and so isn't overwritten here.
    if (slider->value() == applied_)
        return;
    applied_ = slider->value();
    QualitySettings::SetQualityLevel(LevelFor(applied_), true);
}

// ------------------------------------------------------------------ frame rate

void FpsSliderController::Start() {
    Slider* slider = fpsSlider.Get();
    if (slider == nullptr) {
        Debug::LogError("Необходимо назначить слайдер в инспекторе!");
        SetEnabled(false);
        return;
    }
    slider->SetMinValue(static_cast<float>(minFps));
    slider->SetMaxValue(static_cast<float>(maxFps));
    slider->SetWholeNumbers(true);
    const int current = Application::targetFrameRate();
    // A target of 0 or less names no frame rate to show, so the slider stands at 60. Setting it
    // without notifying leaves the real target unchanged until the player moves the slider.
    slider->SetValueWithoutNotify(static_cast<float>(current > 0 ? current : 60));
    slider->onValueChanged.AddListener(*this, [this](float v) { SetTargetFps(v); });
}

void FpsSliderController::OnDestroy() {
    if (Slider* slider = fpsSlider.Get())
        slider->onValueChanged.RemoveListeners(*this);
}

// Doesn't limit the value itself; the range comes from the slider's minimum and maximum.
void FpsSliderController::SetTargetFps(float value) {
    const int fps = RoundHalfEven(value);
    Application::SetTargetFrameRate(fps);
    Debug::Log("Целевой FPS: " + std::to_string(fps));
}

}  // namespace sk

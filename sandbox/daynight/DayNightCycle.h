#pragma once

#include <memory>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"

namespace sk {

// A running day on this client only: the sun turns once per `dayDuration`
// seconds with its intensity from the curve, and the sky is the day or the
// night material, blended through a copy at dawn and at dusk.
class DayNightCycle : public MonoBehaviour {
public:
    float timeOfDay = 12.0f;     // hours, 0 to just under 24
    float dayDuration = 600.0f;  // seconds for a whole day; must be above 0
    Handle<Light> sun;
    AnimationCurve sunIntensity;  // over 0..1, midnight to midnight
    std::shared_ptr<Material> daySkybox;
    std::shared_ptr<Material> nightSkybox;
    float sunriseStart = 5.0f;
    float sunriseEnd = 7.0f;
    float sunsetStart = 17.0f;
    float sunsetEnd = 19.0f;

    void Start() override;
    void Update() override;

    void UpdateSun();
    void UpdateSky();
    // The material the blends are written into.
    const std::shared_ptr<Material>& skyCopy() const { return skyCopy_; }

private:
    // A day of no length (or none at all) stops the component with an error line.
    bool RefuseBadDay();
    void Blend(const std::shared_ptr<Material>& from, const std::shared_ptr<Material>& to,
               float start, float end);
    void Show(const std::shared_ptr<Material>& sky);

    std::shared_ptr<Material> skyCopy_;
};

}  // namespace sk

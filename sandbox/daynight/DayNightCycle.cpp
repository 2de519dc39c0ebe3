/*
 * Runs a 24-hour clock and derives the sun's angle, its intensity and the skybox from it. Update
 * checks the day's length, advances timeOfDay, then sets the sun and the sky, so both use the same
 * hour. Sunrise and sunset are blended into a copy made in Start, which leaves the shared
 * materials unchanged; at other hours those are shown directly.
 */
#include "sandbox/daynight/DayNightCycle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/media/DynamicGI.h"
#include "platform/media/RenderSettings.h"

namespace sk {

bool DayNightCycle::RefuseBadDay() {
    if (std::isfinite(dayDuration) && dayDuration > 0.0f)
        return false;
    // 24 / 0 would turn the clock by infinity and leave it at NaN.
    Debug::LogError("DayNightCycle: a day of " + std::to_string(dayDuration) +
                    " seconds is refused; the day stands still");
    SetEnabled(false);
    return true;
}

void DayNightCycle::Start() {
    if (RefuseBadDay())
        return;
    std::shared_ptr<Material> current = RenderSettings::skybox();
    const std::shared_ptr<Material>& source = current ? current : daySkybox;
    skyCopy_ = source ? std::make_shared<Material>(*source) : std::make_shared<Material>("Skybox");
    RenderSettings::SetSkybox(skyCopy_);
}

void DayNightCycle::Update() {
    if (RefuseBadDay())
        return;
    // With a day of 120 seconds, a frame of 0.1 seconds adds 0.02 hours.
    timeOfDay += 24.0f / dayDuration * Time::deltaTime();
    if (timeOfDay >= 24.0f || !std::isfinite(timeOfDay))
        timeOfDay = 0.0f;
    UpdateSun();
    UpdateSky();
}

void DayNightCycle::UpdateSun() {
    Light* light = sun.Get();
    if (light == nullptr)
        return;
    // Hour 0 gives a pitch of -90, hour 6 gives 0 and noon gives 90, straight down.
    light->transform().SetRotation(
        Quaternion::Euler(timeOfDay / 24.0f * 360.0f - 90.0f, 170.0f, 0));
    light->SetIntensity(sunIntensity.Evaluate(timeOfDay / 24.0f));
}

void DayNightCycle::UpdateSky() {
    const float t = timeOfDay;
    if (sunriseStart <= t && t <= sunriseEnd)
        Blend(nightSkybox, daySkybox, sunriseStart, sunriseEnd);
    else if (sunsetStart <= t && t <= sunsetEnd)
        Blend(daySkybox, nightSkybox, sunsetStart, sunsetEnd);
    else if (t < sunriseStart || t > sunsetEnd)
        Show(nightSkybox);
    else
        Show(daySkybox);
}

void DayNightCycle::Blend(const std::shared_ptr<Material>& from,
                          const std::shared_ptr<Material>& to, float start, float end) {
    if (!skyCopy_ || !from || !to)
        return;
    // An empty span yields 0 instead of dividing by zero.
    const float f =
        end > start ? std::clamp((timeOfDay - start) / (end - start), 0.0f, 1.0f) : 0.0f;
    skyCopy_->Lerp(*from, *to, f);
    RenderSettings::SetSkybox(skyCopy_);
    DynamicGI::UpdateEnvironment();
}

void DayNightCycle::Show(const std::shared_ptr<Material>& sky) {
    // Skips a sky already shown, which spares an environment update on each frame.
    if (!sky || RenderSettings::skybox() == sky)
        return;
    RenderSettings::SetSkybox(sky);
    DynamicGI::UpdateEnvironment();
}

}  // namespace sk

/*
 * Limits numeric light settings before storing them: negative intensities and ranges become 0, and
 * spot angles stay within 1 to 179 degrees, so 200 becomes 179.
 */
#include "platform/media/Light.h"

#include <algorithm>

namespace sk {

void Light::SetIntensity(float intensity) {
    intensity_ = std::max(0.0f, intensity);
}

void Light::SetRange(float range) {
    range_ = std::max(0.0f, range);
}

void Light::SetSpotAngle(float degrees) {
    spotAngle_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Light::SetShadowStrength(float strength) {
    shadowStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

void Light::SetBounceIntensity(float intensity) {
    bounceIntensity_ = std::max(0.0f, intensity);
}

}  // namespace sk

#pragma once

namespace sk {

// How the chase camera follows one car model.
struct CarCamParams {
    float height = 2.94f;
    float diastance = 7.12f;
    float angle = 0.0f;  // pitch in degrees, used when the camera stays flat
    float speedDistanceK = 0.5f;
};

}  // namespace sk

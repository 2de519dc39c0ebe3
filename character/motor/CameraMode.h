#pragma once

namespace sk {

// Which of the main camera's views the local player looks through; the match
// controller keeps the current one.
enum class CameraMode {
    TPS = 0,  // third person
    FPS = 1,  // first person
};

// The third-person camera's distance mode, handed to the character with the
// aim point every frame.
enum class CamMode {
    TPSnormal = 0,
    TPSnear = 1,
};

}  // namespace sk

/*
 * Adds pointer movement to two stored angles and turns the object towards them, also after
 * release, when the movement is zero.
 */
#include "sandbox/decor/rotate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace sk {

void rotate::Update() {
    if (Input::GetMouseButton(0))
        RotateBy(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    else
        RotateBy(0.0f, 0.0f);
}

void rotate::RotateBy(float dx, float dy) {
    xDeg -= dx * static_cast<float>(speed) * friction;
    yDeg -= dy * static_cast<float>(speed) * friction;
    target_ = Quaternion::Euler(yDeg, xDeg, 0.0f);
    // With lerpSpeed 4, a 0.25 s frame gives factor 1, the target itself.
    transform().SetRotation(
        Quaternion::Lerp(transform().rotation(), target_, Time::deltaTime() * lerpSpeed));
}

}  // namespace sk

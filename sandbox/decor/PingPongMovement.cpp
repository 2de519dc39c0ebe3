/*
 * Moves the object along one world axis by a sine of the game clock, measured from the position
 * Start stored, so no drift builds up.
 */
#include "sandbox/decor/PingPongMovement.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk {

void PingPongMovement::Start() {
    start_ = transform().position();
}

void PingPongMovement::Update() {
    // One full swing takes 2 pi / speed seconds, about 3.14 at the default speed.
    const float s = std::sin(Time::time() * speed);
    const Vector3 along = direction == MoveDirection::Vertical ? Vector3::up : Vector3::right;
    transform().SetPosition(start_ + along * (distance * s));
}

}  // namespace sk

/*
 * Turns by speed times frame time, so the rate does not depend on frame rate.
 */
#include "sandbox/decor/RotateObjectSync.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk {

void RotateObjectSync::Update() {
    transform().RotateAround(transform().position(), Vector3::up, speed * Time::deltaTime());
}

}  // namespace sk

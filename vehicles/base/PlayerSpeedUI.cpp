#include "vehicles/base/PlayerSpeedUI.h"

#include <cmath>
#include <string>

#include "platform/engine/Time.h"

namespace sk {

void PlayerSpeedUI::OnEnable() {
    if (positionTaken_ || !target)
        return;
    lastPosition = target->position();
    positionTaken_ = true;
}

void PlayerSpeedUI::Update() {
    if (!target)
        return;
    const Vector3 now = target->position();
    const float dt = Time::deltaTime();
    // A frame that took no time tells no speed; the text keeps the last one.
    if (dt > 0.0f && speedText) {
        const float speed = Vector3::Distance(now, lastPosition) / dt;
        speedText->SetText(std::to_string(static_cast<long long>(std::trunc(speed))));
    }
    lastPosition = now;
    positionTaken_ = true;
}

}  // namespace sk

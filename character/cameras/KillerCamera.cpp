/*
 * Moves the camera after a death in two phases that share isFlyingBack. SetTarget starts the
 * FlyBack coroutine, which drives the transform while the flag is set; once the flag is cleared,
 * LateUpdate places the camera beside the killer each frame. Disable drops the target, which also
 * ends the following.
 */
#include "character/cameras/KillerCamera.h"

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Time.h"

namespace sk {

void KillerCamera::SetTarget(Transform* killer) {
    transform().SetParent(nullptr, true);
    target = killer;
    // An earlier flight still running would write the same transform and could clear the flag too
    // soon.
    if (flight_)
        StopCoroutine(flight_);
    flight_ = StartCoroutine(FlyBack());
}

void KillerCamera::Enable() {
    SetEnabled(true);
    BaseCamera::Enable();
    transform().SetParent(nullptr, true);
}

void KillerCamera::Disable() {
    BaseCamera::Disable();
    SetEnabled(false);
    target = nullptr;
}

Routine KillerCamera::FlyBack() {
    isFlyingBack = true;
    Transform& self = transform();
    const Vector3 from = self.position();
    // From the origin facing +z this gives (0, 0.65, -2.9), and the end rotation looks back down
    // at the starting point.
    const Vector3 to = from - self.forward() * kFlyBackDistance + Vector3(0, kFlyBackRise, 0);
    const Quaternion start = self.rotation();
    const Quaternion end = Quaternion::LookRotation(from - to);
    for (float elapsed = 0.0f; elapsed < kFlyBackSeconds; elapsed += Time::deltaTime()) {
        const float k = elapsed / kFlyBackSeconds;
        self.SetPosition(Vector3::Lerp(from, to, Mathf::Clamp01(k)));
        self.SetRotation(Quaternion::Lerp(start, end, k));
        co_await NextFrame{};
    }
    // LateUpdate stays held off during this pause as well.
    co_await WaitForSeconds{kFlyBackSeconds};
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    // A suicide keeps the view where the fly-back ended.
    if (ours == nullptr || target.Get() != &ours->transform())
        isFlyingBack = false;
}

void KillerCamera::LateUpdate() {
    const Transform* killer = target.Get();
    if (isFlyingBack || killer == nullptr)
        return;
    transform().SetPosition(killer->position() + kFollowOffset);
    transform().LookAt(killer->position() + kLookOffset);
}

}  // namespace sk

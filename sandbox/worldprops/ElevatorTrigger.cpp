/*
 * Moves a platform between two points with a coroutine that steps once a frame, and offers the
 * lift as the current target while the local player is in its volume. up_ holds the end last asked
 * for, not the end reached, so the next toggle picks the opposite point even in mid-move.
 */
#include "sandbox/worldprops/ElevatorTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void ElevatorTrigger::OnDisable() {
    Forget();
}

void ElevatorTrigger::OnDestroy() {
    Forget();
}

void ElevatorTrigger::Forget() {
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearElevatorTarget(*this);
}

void ElevatorTrigger::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetElevatorTarget(*this);
}

void ElevatorTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        Forget();
}

void ElevatorTrigger::Toggle() {
    const Transform* end = up_ ? downPoint.Get() : upPoint.Get();
    // The old move has to stop first, or two routines would pull the platform towards different
    // ends.
    StopCoroutine(move_);
    if (end != nullptr && platform)
        move_ = StartCoroutine(MoveToRoutine(end->position()));
    up_ = !up_;
}

Routine ElevatorTrigger::MoveToRoutine(Vector3 target) {
    while (true) {
        // Looked up again on each pass, because the platform may be destroyed while the routine
        // waits.
        Transform* moved = platform.Get();
        if (moved == nullptr)
            co_return;
        const Vector3 at = moved->position();
        if (Vector3::Distance(at, target) <= kArrivedDistance)
            co_return;
        // At speed 2 a frame of 0.02 s moves it 0.04 units; MoveTowards does not pass the target.
        moved->SetPosition(Vector3::MoveTowards(at, target, speed * Time::deltaTime()));
        co_await NextFrame{};
    }
}

}  // namespace sk

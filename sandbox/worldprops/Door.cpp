/*
 * Eases a pivot between two local rotations taken at start, with open_ choosing the goal on each
 * frame. Toggle only flips that flag, so a door reversed in mid-swing turns back from where it is.
 * The trigger callbacks offer the door as the current target and Forget withdraws it.
 */
#include "sandbox/worldprops/Door.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void Door::Start() {
    if (Transform* pivot = doorPivot.Get()) {
        closedRotation_ = pivot->localRotation();
        // Turned in the parent's frame: the turn comes after the closed rotation.
        openRotation_ = Quaternion::AngleAxis(openAngle, Vector3::up) * closedRotation_;
    }
    // Until this is set both rotations may still be identity, so Update leaves the pivot alone.
    started_ = true;
}

void Door::Update() {
    Transform* pivot = doorPivot.Get();
    if (pivot == nullptr || !started_)
        return;
    // Share of the remaining turn made in this frame, so the swing slows towards its end: speed 3
    // and 0.02 s give 0.06. The cap makes a long frame land on the goal and not pass it.
    const float factor = std::min(Time::deltaTime() * openSpeed, 1.0f);
    pivot->SetLocalRotation(
        Quaternion::Lerp(pivot->localRotation(), open_ ? openRotation_ : closedRotation_, factor));
}

void Door::OnDisable() {
    Forget();
}

void Door::OnDestroy() {
    Forget();
}

void Door::Forget() {
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearDoorTarget(*this);
}

void Door::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetDoorTarget(*this);
}

void Door::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        Forget();
}

void Door::Toggle() {
    Debug::Log(kToggleLine + gameObject().name());
    // A locked door keeps the state it has, open or closed.
    if (isLocked) {
        Debug::Log(kLockedLine);
        return;
    }
    open_ = !open_;
}

}  // namespace sk

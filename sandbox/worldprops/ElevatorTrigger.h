#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace sk {

class Collider;

// A lift our own character sends up or down from its trigger volume, on this
// client only; a second toggle during a move turns it back from where it is.
class ElevatorTrigger : public MonoBehaviour {
public:
    static constexpr float kArrivedDistance = 0.05f;

    Handle<Transform> platform;
    Handle<Transform> upPoint;
    Handle<Transform> downPoint;
    float speed = 2.0f;  // units per second

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Toggle();
    Routine MoveToRoutine(Vector3 target);
    bool isUp() const { return up_; }

private:
    void Forget();

    bool up_ = false;
    Coroutine move_;
};

}  // namespace sk

#pragma once

#include "character/damage/IDamageable.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

// A ball that damage pushes away from the viewer, a little upwards.
class RollingBall : public MonoBehaviour, public IDamageable {
public:
    Handle<Rigidbody> body;
    float pushForceMultiplier = 5.0f;
    float upwardModifier = 0.2f;

    void OnEnable() override;
    void Damage(float val, int fromWhom) override;
};

}  // namespace sk

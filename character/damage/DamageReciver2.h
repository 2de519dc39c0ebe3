#pragma once

#include "character/damage/IDamageable.h"
#include "character/damage/IHealthOwner.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Sits on a collider and forwards damage and healing to the health owner on
// the same object.
class DamageReciver2 : public MonoBehaviour, public IDamageable {
public:
    // The IHealthOwner on this object, found when the receiver starts (or at
    // the first hit that comes before that).
    Handle<IHealthOwner> myTarget;

    void Start() override;
    void Damage(float dmg, int fromWhom) override;
    virtual void Heal(float amount);

protected:
    IHealthOwner* Target();

private:
    bool looked_ = false;
};

}  // namespace sk

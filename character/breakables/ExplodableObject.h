#pragma once

#include "character/damage/IHealthOwner.h"
#include "platform/engine/Routine.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// A networked world prop that explodes after enough damage (a barrel, a
// wreck). Like a breakable prop, its hit points live on each client apart.
class ExplodableObject : public Networked<ExplodableObject>, public IHealthOwner {
public:
    static constexpr float kRemoveAfterSeconds = 2.0f;
    static constexpr float kEffectSeconds = 5.0f;

    static const RpcTable& Rpcs();

    float _hp = 40.0f;

    void ApplyDamage(float amount, int fromViewId) override;
    void AddHealth(float amount) override;
    // Every client: the explosion effect; the owner removes the object 2 s later.
    Routine Explode();

    bool exploded() const { return exploded_; }

private:
    bool exploded_ = false;
};

}  // namespace sk

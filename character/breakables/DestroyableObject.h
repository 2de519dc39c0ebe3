#pragma once

#include "character/damage/IDamageable.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// A networked world prop that breaks after enough damage. Its hit points live
// on each client apart: only the hits made on a client count there, and the
// client whose share breaks it tells every client to break it.
class DestroyableObject : public Networked<DestroyableObject>, public IDamageable {
public:
    static const RpcTable& Rpcs();

    float hp = 50.0f;

    void Damage(float val, int fromWhom) override;
    // Every client: debris in place of the prop; its owner removes it.
    void DestroySelf();

    bool broken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace sk

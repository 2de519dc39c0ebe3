#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class CharacterMotor;

// Stands in for the weapon events of the character's animation until the
// character is animated: while the current weapon fires, one shoot event per
// `shootDuration` on every client; a reload ("ReloadR") ends after
// `reloadSeconds`; a damage reaction ("PlayDamageReactionRPC") is received and
// counted. It goes from the character template once the animation raises
// these events itself.
class ShootCycleStandIn : public Networked<ShootCycleStandIn> {
public:
    static const RpcTable& Rpcs();

    float reloadSeconds = 1.2f;
    int damageReactions = 0;

    void Awake() override;
    void Update() override;

    Routine ReloadR();
    void PlayDamageReactionRPC();

private:
    Handle<CharacterMotor> character_;
    float nextShot_ = 0.0f;
    bool wasFiring_ = false;
};

}  // namespace sk

#pragma once

#include "character/damage/IHealthOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/media/ParticleSystem.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// A loot crate of the room (a scene object the master made). A hit on the
// attacker's client breaks it for everyone: every copy hides the crate and
// plays its effect, and the crate's controller drops one loot item and
// destroys the crate for the room a second later.
class LootBox : public Networked<LootBox>, public IHealthOwner {
public:
    static constexpr float kDestroyDelay = 1.0f;

    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& table);

    Handle<GameObject> crate;
    Handle<ParticleSystem> explodeFX;
    int intact = 1;

    // The crate's damage entry, on the attacker's client.
    void ApplyDamage(float amount, int fromViewId) override;
    void AddHealth(float amount) override;
    void Break(float amount, int attackerViewId) { ApplyDamage(amount, attackerViewId); }
    bool IsIntact() const { return intact == 1; }

    // Every copy: the crate breaks (buffered, for a late joiner of the last second).
    void BreakLootBoxR();

private:
    void DestroyForRoom();
};

}  // namespace sk

/*
 * Wears a prop's hit points down on the client that hits it, then runs Explode on every client, by
 * RPC or as a local coroutine without a network view. Explode shows the pooled effect at once and
 * removes the prop after a delay, through the owner when networked.
 */
#include "character/breakables/ExplodableObject.h"

#include <cmath>

#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

const RpcTable& ExplodableObject::Rpcs() {
    static const RpcTable table{
        Rpc("Explode", &ExplodableObject::Explode, RpcSender::Anyone),
    };
    return table;
}

void ExplodableObject::ApplyDamage(float amount, int) {
    if (!std::isfinite(amount) || _hp <= 0.0f || exploded_)
        return;
    _hp -= amount;
    if (_hp > 0.0f)
        return;
    if (NetworkView* view = networkView())
        view->RPC("Explode", RpcTarget::All);
    else
        StartCoroutine(Explode());
}

void ExplodableObject::AddHealth(float amount) {
    if (std::isfinite(amount) && !exploded_)
        _hp += amount;
}

Routine ExplodableObject::Explode() {
    if (exploded_)
        co_return;
    // Set before the wait below, so a repeated call during those 2 s neither spawns another effect
    // nor starts another removal.
    exploded_ = true;
    _hp = 0.0f;
    if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance()) {
        // The pool recycles the effect, because its 5 s outlast the prop, which is gone after 2 s.
        if (GameObject* effect = pool->SpawnEffect(pool->carExplosion, transform().position(),
                                                   transform().rotation()))
            pool->RecycleAfter(kEffectSeconds, *effect);
    }
    co_await WaitForSeconds{kRemoveAfterSeconds};
    NetworkView* view = networkView();
    if (view == nullptr)
        Object::Destroy(&gameObject());
    else if (view->IsMine())
        world().Service<RoomClient>().Destroy(*view);
}

}  // namespace sk

/*
 * Counts a prop's hit points down on the client where the hits land and, once they run out, has
 * every client put debris in its place. Damage leads to DestroySelf, by RPC to all or by a direct
 * call when there is no network view. Each client makes its own debris, but only the view's owner
 * takes the prop out of the room.
 */
#include "character/breakables/DestroyableObject.h"

#include <cmath>

#include "character/breakables/DestructionDebris.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/media/MeshRenderer.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

const RpcTable& DestroyableObject::Rpcs() {
    // Any client may break it: the hits that break it are made on the attacker's.
    static const RpcTable table{
        Rpc("DestroySelf", &DestroyableObject::DestroySelf, RpcSender::Anyone),
    };
    return table;
}

void DestroyableObject::Damage(float val, int) {
    // A NaN would turn hp into NaN, fail the hp > 0 test below and break the prop. Spent hit
    // points also stop later hits from sending another RPC.
    if (!std::isfinite(val) || hp <= 0.0f || broken_)
        return;
    hp -= val;
    if (hp > 0.0f)
        return;
    if (NetworkView* view = networkView())
        view->RPC("DestroySelf", RpcTarget::All);
    else
        DestroySelf();
}

void DestroyableObject::DestroySelf() {
    if (broken_)
        return;
    // Set before the debris is made, so a second call, as when two clients break the prop at once,
    // does nothing.
    broken_ = true;
    hp = 0.0f;
    MeshRenderer* look = GetComponent<MeshRenderer>();
    if (look == nullptr && transform().childCount() > 0)
        look = transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    if (pool != nullptr && pool->destructionDebris) {
        GameObject& debris = Object::Instantiate(*pool->destructionDebris, transform().position(),
                                                 Quaternion::identity);
        if (auto* pieces = debris.GetComponent<DestructionDebris>(); pieces != nullptr && look)
            pieces->SetMaterial(look->sharedMaterial());
    }
    NetworkView* view = networkView();
    if (view == nullptr) {
        Object::Destroy(&gameObject());
        return;
    }
    if (view->IsMine())
        world().Service<RoomClient>().Destroy(*view);
}

}  // namespace sk

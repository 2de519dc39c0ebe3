/*
 * Applies the ownership test shared by the prop triggers: first the tag, then a network view on
 * the object or a parent, where no view means no.
 */
#include "sandbox/worldprops/LocalPlayerZone.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

bool IsLocalPlayerCollider(const Collider& collider) {
    if (!collider.CompareTag("Player"))
        return false;
    const NetworkView* view = collider.gameObject().GetComponentInParent<NetworkView>();
    return view != nullptr && view->IsMine();
}

}  // namespace sk

/*
 * Looks the view up through the parents on every call, so IsMine follows reparenting without any
 * cached pointer.
 */
#include "platform/roomclient/NetworkBehaviour.h"

#include "platform/roomclient/NetworkView.h"

namespace sk {

NetworkView* NetworkBehaviour::networkView() const {
    return GetComponentInParent<NetworkView>(true);
}

bool NetworkBehaviour::IsMine() const {
    NetworkView* view = networkView();
    return view == nullptr || view->IsMine();
}

}  // namespace sk

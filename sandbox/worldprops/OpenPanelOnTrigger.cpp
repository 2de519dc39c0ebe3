/*
 * Hides a panel at start, shows it when a matching collider enters and hides it when one leaves.
 * Both callbacks do nothing without a panel.
 */
#include "sandbox/worldprops/OpenPanelOnTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

void OpenPanelOnTrigger::Start() {
    if (GameObject* shown = panel.Get())
        shown->SetActive(false);
}

// The tag is a setting here, while IsLocalPlayerCollider has "Player" fixed; the view may again
// sit on a parent.
bool OpenPanelOnTrigger::Ours(const Collider& other) const {
    if (!other.CompareTag(targetTag))
        return false;
    const NetworkView* view = other.gameObject().GetComponentInParent<NetworkView>();
    return view != nullptr && view->IsMine();
}

void OpenPanelOnTrigger::OnTriggerEnter(Collider& other) {
    if (GameObject* shown = panel.Get(); shown != nullptr && Ours(other))
        shown->SetActive(true);
}

void OpenPanelOnTrigger::OnTriggerExit(Collider& other) {
    if (GameObject* shown = panel.Get(); shown != nullptr && Ours(other))
        shown->SetActive(false);
}

}  // namespace sk

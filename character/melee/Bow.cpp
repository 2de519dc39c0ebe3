/*
 * Shows and hides the bow's arrow on animation messages and keeps the string turned to its look
 * point.
 */
#include "character/melee/Bow.h"

namespace sk {

void Bow::DeclareMessages(MessageTable& t) {
    // Messages arrive by name, so these strings must match the senders'.
    t.Add("ShowArrow", &Bow::ShowArrow);
    t.Add("HideArrow", &Bow::HideArrow);
}

void Bow::ShowArrow() {
    if (GameObject* shown = arrow.Get())
        shown->SetActive(true);
}

void Bow::HideArrow() {
    if (GameObject* shown = arrow.Get())
        shown->SetActive(false);
}

void BowLine::LateUpdate() {
    if (const Transform* target = lookPoint.Get())
        transform().LookAt(*target);
}

}  // namespace sk

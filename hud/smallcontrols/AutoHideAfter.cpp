/*
 * Enabling the object schedules a Hide by name, and Hide switches the whole object off.
 */
#include "hud/smallcontrols/AutoHideAfter.h"

#include "platform/engine/GameObject.h"

namespace sk {

void AutoHideAfter::DeclareMessages(MessageTable& t) {
    t.Add("Hide", &AutoHideAfter::Hide);
}

void AutoHideAfter::OnEnable() {
    // A Hide still pending from an earlier showing could otherwise cut this one short.
    CancelInvoke("Hide");
    Invoke("Hide", kDelay);
}

void AutoHideAfter::Hide() {
    gameObject().SetActive(false);
}

}  // namespace sk

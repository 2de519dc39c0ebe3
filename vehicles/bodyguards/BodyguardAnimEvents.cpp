/*
 * Passes the attack clip's event, raised by name, to the bodyguard set beforehand or found among
 * the parents at the start; without one nothing happens.
 */
#include "vehicles/bodyguards/BodyguardAnimEvents.h"

#include "platform/engine/GameObject.h"
#include "vehicles/bodyguards/Bodyguard.h"

namespace sk {

void BodyguardAnimEvents::DeclareMessages(MessageTable& t) {
    t.Add("AttackEvent", &BodyguardAnimEvents::AttackEvent);
}

void BodyguardAnimEvents::Start() {
    if (!bodyguard)
        bodyguard = gameObject().GetComponentInParent<Bodyguard>(true);
}

void BodyguardAnimEvents::AttackEvent() {
    if (Bodyguard* b = bodyguard.Get())
        b->HitTarget();
}

}  // namespace sk

/*
 * Looks the controller up at each touch, so a touch without one is ignored.
 */
#include "match/race/ChickJumpStartTrigger.h"

#include "match/race/ChickJumpController.h"

namespace sk {

void ChickJumpStartTrigger::OnTriggerEnter(Collider& other) {
    if (ChickJumpController* race = ChickJumpController::instance.Get().Get())
        race->OnStartTriggered(other);
}

}  // namespace sk

/*
 * Passes what enters the finish volume to the race controller, if one is registered.
 */
#include "match/race/ChickJumpFinishTrigger.h"

#include "match/race/ChickJumpController.h"

namespace sk {

void ChickJumpFinishTrigger::OnTriggerEnter(Collider& other) {
    if (ChickJumpController* race = ChickJumpController::instance.Get().Get())
        race->OnFinishTriggered(other);
}

}  // namespace sk

/*
 * Passes a change of room master on to the object's ZombieGrinder, if it has one.
 */
#include "match/zombies/ZombieModeWatch.h"

#include "match/zombies/ZombieGrinder.h"
#include "platform/engine/GameObject.h"

namespace sk {

void ZombieModeWatch::OnMasterClientSwitched(const Player& newMaster) {
    (void)newMaster;
    if (ZombieGrinder* grinder = GetComponent<ZombieGrinder>())
        grinder->OnMasterClientSwitched();
}

}  // namespace sk

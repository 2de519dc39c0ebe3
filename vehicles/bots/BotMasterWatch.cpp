/*
 * Passes a change of the room's master to the bot on the same object, if there is one.
 */
#include "vehicles/bots/BotMasterWatch.h"

#include "platform/engine/GameObject.h"
#include "vehicles/bots/BotController.h"

namespace sk {

void BotMasterWatch::OnMasterClientSwitched(const Player& newMaster) {
    (void)newMaster;
    if (BotController* bot = GetComponent<BotController>())
        bot->OnMasterClientSwitched();
}

}  // namespace sk

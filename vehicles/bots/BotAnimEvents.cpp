/*
 * Finds the bot among the parents once at start and passes each strike of the attack animation to
 * its HitTarget, if the bot still exists.
 */
#include "vehicles/bots/BotAnimEvents.h"

#include "platform/engine/GameObject.h"
#include "vehicles/bots/BotController.h"

namespace sk {

void BotAnimEvents::DeclareMessages(MessageTable& t) {
    t.Add("AttackEvent", &BotAnimEvents::AttackEvent);
}

void BotAnimEvents::Start() {
    bot = gameObject().GetComponentInParent<BotController>(true);
}

void BotAnimEvents::AttackEvent() {
    if (BotController* b = bot.Get())
        b->HitTarget();
}

}  // namespace sk

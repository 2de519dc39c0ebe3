#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class BotController;

// Sits on a bot's animated model and hands the attack animation's strike
// ("AttackEvent") to the bot among its parents.
class BotAnimEvents : public MonoBehaviour {
public:
    Handle<BotController> bot;

    static void DeclareMessages(MessageTable& t);
    void Start() override;
    void AttackEvent();
};

}  // namespace sk

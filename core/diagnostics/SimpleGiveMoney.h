#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// A debug button that grants coins, with a balance read-out.
class SimpleGiveMoney : public MonoBehaviour {
public:
    int coinsToGive = 10;
    Handle<Text> balanceText;

    static void DeclareMessages(MessageTable& t);

    void Start() override;
    void OnDestroy() override;

    void GiveCoins();
    void ShowBalance(int balance);

private:
    Event<int>::Token token_ = 0;
};

}  // namespace sk

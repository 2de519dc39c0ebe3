#pragma once

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// The panel the shop shows when the balance is below the price.
class NotEnoughMoneyPanel : public MonoBehaviour {
public:
    static void DeclareMessages(MessageTable& t);
    // The panel's OK button: hides the panel.
    void OnOkClick();
};

}  // namespace sk

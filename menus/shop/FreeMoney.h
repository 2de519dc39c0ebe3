#pragma once

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Adds coins when a widget event calls it.
class FreeMoney : public MonoBehaviour {
public:
    static void DeclareMessages(MessageTable& t);
    void Get(int mod);
};

}  // namespace sk

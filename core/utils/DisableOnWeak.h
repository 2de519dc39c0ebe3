#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Switches its object off on a weak device (on at start otherwise).
class DisableOnWeak : public MonoBehaviour {
public:
    void Start() override;
};

}  // namespace sk

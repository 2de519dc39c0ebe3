#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace sk {

// The health pickup's grow-in: from nothing to its own scale over kGrowTime;
// the last step stops just short of it.
class LifeHeart : public MonoBehaviour {
public:
    static constexpr float kGrowTime = 2.0f;
    Routine StartRoutine() override;
};

}  // namespace sk

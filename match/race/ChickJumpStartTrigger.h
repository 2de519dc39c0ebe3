#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// On a trigger volume of the course: hands what touches it to the race.
class ChickJumpStartTrigger : public MonoBehaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sk

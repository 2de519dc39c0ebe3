#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A deadly floor volume: a vehicle that falls in takes heavy damage and a
// placed prop is removed, each on the client that controls it. Players pass.
class FloorTrigger : public MonoBehaviour {
public:
    static constexpr float kVehicleDamage = 10000.0f;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sk

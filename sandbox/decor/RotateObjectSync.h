#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Spins the object about the world's up axis through itself, locally only.
class RotateObjectSync : public MonoBehaviour {
public:
    float speed = 30.0f;  // degrees per second

    void Update() override;
};

}  // namespace sk

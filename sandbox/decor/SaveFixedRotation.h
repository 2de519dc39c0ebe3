#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Keeps the object's local roll at a fixed angle after every frame.
class SaveFixedRotation : public MonoBehaviour {
public:
    float fixedRotationZ = 0.0f;  // degrees

    void LateUpdate() override;
};

}  // namespace sk

#pragma once

#include "platform/base/Quaternion.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Drag to turn: while the primary pointer is held its movement turns the
// object, which eases towards the dragged-to rotation.
class rotate : public MonoBehaviour {
public:
    int speed = 0;
    float friction = 0.0f;
    float lerpSpeed = 0.0f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;

    void Update() override;
    virtual void RotateBy(float dx, float dy);

    const Quaternion& targetRotation() const { return target_; }

private:
    Quaternion target_ = Quaternion::identity;
};

}  // namespace sk

#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

enum class MoveDirection { Horizontal = 0, Vertical = 1 };

// Bobs the object up and down (or along world x) around where it started.
class PingPongMovement : public MonoBehaviour {
public:
    MoveDirection direction = MoveDirection::Vertical;
    float speed = 2.0f;
    float distance = 3.0f;

    void Start() override;
    void Update() override;

private:
    Vector3 start_;
};

}  // namespace sk

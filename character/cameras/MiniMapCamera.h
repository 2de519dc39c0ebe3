#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

// Hovers `height` metres above its target, looking down at it.
class MiniMapCamera : public MonoBehaviour {
public:
    Handle<Transform> target;
    float height = 15.0f;

    void LateUpdate() override {
        const Transform* followed = target.Get();
        if (followed == nullptr)
            return;
        transform().SetPosition(followed->position() + Vector3(0, height, 0));
        transform().LookAt(*followed);
    }
};

}  // namespace sk

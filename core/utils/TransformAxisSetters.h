#pragma once

#include "platform/engine/Transform.h"

namespace sk {

// Replace one component of a position or of Euler angles, keeping the other two.
class TransformAxisSetters {
public:
    static void SetPositionY(Transform& t, float value);
    static void SetLocalX(Transform& t, float value);
    static void SetLocalY(Transform& t, float value);
    static void SetLocalEulerX(Transform& t, float value);
    static void SetLocalEulerY(Transform& t, float value);
    static void SetLocalEulerZ(Transform& t, float value);
    static void SetEulerX(Transform& t, float value);
    static void SetEulerY(Transform& t, float value);
    static void SetEulerZ(Transform& t, float value);
};

}  // namespace sk

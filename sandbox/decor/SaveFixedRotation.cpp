/*
 * Sets the roll in LateUpdate, so whatever Update did to it is overridden.
 */
#include "sandbox/decor/SaveFixedRotation.h"

#include "core/utils/TransformAxisSetters.h"
#include "platform/engine/GameObject.h"

namespace sk {

void SaveFixedRotation::LateUpdate() {
    TransformAxisSetters::SetLocalEulerZ(transform(), fixedRotationZ);
}

}  // namespace sk

/*
 * Hangs the camera under a helicopter's pivot and takes it off again when it is disabled.
 */
#include "vehicles/helicopter/HeliCamera.h"

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace sk {

void HeliCamera::Disable() {
    SetEnabled(false);
    Transform* pivot = Target.Get();
    // Only a camera still under this pivot is detached; one parented elsewhere since then stays
    // there.
    if (pivot != nullptr && transform().parent() == pivot)
        transform().SetParent(nullptr, true);
}

void HeliCamera::FollowPivot(Transform* pivot) {
    Target = pivot;
    if (pivot == nullptr)
        return;
    transform().SetParent(pivot, false);
    transform().SetLocalPosition(Vector3::zero);
    transform().SetLocalRotation(Quaternion::identity);
}

}  // namespace sk

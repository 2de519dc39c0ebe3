/*
 * Casts a ray down from just above the object in each LateUpdate and moves the object to the hit,
 * so the next cast starts from there.
 */
#include "sandbox/decor/ShadowPlane.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"

namespace sk {

void ShadowPlane::Start() {
    renderer_ = GetComponent<MeshRenderer>();
}

void ShadowPlane::LateUpdate() {
    PlaceOnGround();
}

void ShadowPlane::PlaceOnGround() {
    const Vector3 from = transform().position() + Vector3::up * kAbove;
    RaycastHit hit;
    const bool found = Physics::Raycast(from, Vector3::down, hit, kAbove + kBelow,
                                        shadowPlaneLayers, QueryTriggerInteraction::Ignore);
    MeshRenderer* renderer = renderer_.Get();
    if (!found) {
        if (renderer != nullptr)
            renderer->SetEnabled(false);
        // A miss leaves both the position and lastHit_ as they were.
        return;
    }
    lastHit_ = hit;
    if (renderer != nullptr)
        renderer->SetEnabled(true);
    transform().SetPosition(hit.point + hit.normal * kLift);
}

}  // namespace sk

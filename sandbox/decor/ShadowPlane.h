#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

// A blob shadow: after every frame it lies on the ground below (within 10
// units, on the given layers), or hides when there is none.
class ShadowPlane : public MonoBehaviour {
public:
    static constexpr float kAbove = 0.1f;
    static constexpr float kBelow = 10.0f;
    static constexpr float kLift = 0.02f;

    int shadowPlaneLayers = -1;

    void Start() override;
    void LateUpdate() override;
    void PlaceOnGround();

    const RaycastHit& lastHit() const { return lastHit_; }

private:
    Handle<MeshRenderer> renderer_;
    RaycastHit lastHit_;
};

}  // namespace sk

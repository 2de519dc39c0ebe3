#pragma once

#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Light.h"
#include "platform/physics/SphereCollider.h"

namespace sk {

class Collider;

// A lamp our own character switches, recolours and dims from a sphere
// around it, on this client only.
class LampTrigger : public MonoBehaviour {
public:
    Handle<Light> targetLight;
    float triggerRadius = 2.0f;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void ToggleLight();
    void SetLightColor(Color color);
    void SetLightIntensity(float intensity);

    SphereCollider* triggerSphere() const { return sphere_.Get(); }

private:
    Handle<SphereCollider> sphere_;
};

}  // namespace sk

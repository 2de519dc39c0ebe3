/*
 * Gives the lamp a trigger sphere, offers it as the lamp target while the local player is inside,
 * and passes switch, colour and brightness changes to the light. Each change looks the light up
 * again and does nothing once it is gone.
 */
#include "sandbox/worldprops/LampTrigger.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void LampTrigger::Awake() {
    SphereCollider* sphere = GetComponent<SphereCollider>();
    // A sphere already on the object is reused, and its trigger flag, radius and centre are
    // overwritten below; triggerRadius is read only here, so later changes to it do not resize the
    // sphere.
    if (sphere == nullptr)
        sphere = &gameObject().AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(triggerRadius);
    sphere->SetCenter(Vector3::zero);
    sphere_ = sphere;
}

void LampTrigger::OnDisable() {
    // Withdraws the lamp even if the player is still inside the sphere, provided a world is
    // current.
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearLampTarget(*this);
}

void LampTrigger::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetLampTarget(*this);
}

void LampTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().ClearLampTarget(*this);
}

void LampTrigger::ToggleLight() {
    if (Light* light = targetLight.Get())
        light->SetEnabled(!light->enabled());
}

void LampTrigger::SetLightColor(Color color) {
    if (Light* light = targetLight.Get())
        light->SetColor(color);
}

void LampTrigger::SetLightIntensity(float intensity) {
    // The window's slider sends what it shows; a broken value changes nothing.
    if (!std::isfinite(intensity))
        return;
    if (Light* light = targetLight.Get())
        light->SetIntensity(intensity);
}

}  // namespace sk

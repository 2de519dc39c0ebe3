#include "content/models/SceneLook.h"

#include <memory>

#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"
#include "platform/media/RenderSettings.h"

namespace sk {

void SceneLook::AddOutdoorLight(float fogStart, float fogEnd) {
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetName("Sky");
    sky->SetColor("_SkyTint", kSkyColor);
    sky->SetColor("_HorizonColor", kHorizonColor);
    sky->SetColor("_GroundColor", kSkyGroundColor);
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientLight(Color(0.42f, 0.45f, 0.5f));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(kHorizonColor);
    RenderSettings::SetFogStartDistance(fogStart);
    RenderSettings::SetFogEndDistance(fogEnd);

    GameObject& sunObject = GameObject::Create(kSunObject);
    sunObject.transform().SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    Light& sun = sunObject.AddComponent<Light>();
    sun.SetType(LightType::Directional);
    sun.SetColor(Color(1.0f, 0.96f, 0.88f));
    sun.SetIntensity(1.0f);
    sun.SetShadows(LightShadows::Hard);
    RenderSettings::SetSun(&sun);
}

Camera& SceneLook::AddMainCamera(Vector3 position, Vector3 target, float farPlane) {
    GameObject& object = GameObject::Create(kCameraObject);
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFarClipPlane(farPlane);
    camera.SetBackgroundColor(kSkyColor);
    return camera;
}

}  // namespace sk

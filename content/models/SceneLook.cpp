/*
 * Builds a scene's surroundings in code: sky, flat ambient light, fog, a sun, a camera, and
 * figures or props made by StandInModels. AddBackdrop is a complete arrangement that calls
 * AddOutdoorLight and AddMainCamera itself, while AddFigures is used by neither and can be added
 * to another scene. Sky, ambient light and fog are global RenderSettings, so a later call
 * overwrites them, yet it also creates a further sun object.
 */
#include "content/models/SceneLook.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/models/StandInModels.h"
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
    // The fog has the horizon's colour, so distant objects fade into the sky instead of standing
    // out against it.
    RenderSettings::SetFogColor(kHorizonColor);
    // Linear fog grows evenly between the two distances: with 40 and 300 there is none up to 40,
    // half at 170 and full from 300 on.
    RenderSettings::SetFogStartDistance(fogStart);
    RenderSettings::SetFogEndDistance(fogEnd);

    GameObject& sunObject = GameObject::Create(kSunObject);
    // A directional light shines the same everywhere, so only the rotation matters and no position
    // is set.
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
    // Must follow SetPosition, since the viewing direction is worked out from where the object
    // stands.
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFarClipPlane(farPlane);
    camera.SetBackgroundColor(kSkyColor);
    return camera;
}

void SceneLook::AddFigures(int count, Vector3 center, float radius) {
    static constexpr const char* kKeys[] = {"chicken",     "rooster",    "duck",
                                            "penguin",     "turkey",     "golden_chicken",
                                            "guard_robot", "guard_eagle"};
    GameObject& crowd = GameObject::Create("StandInFigures");
    for (int i = 0; i < count; ++i) {
        // Spreads the figures evenly round a circle. With a count of 4, figure 1 gets 1.57
        // radians, stands at radius along +x and is turned to 270 degrees, facing the centre. A
        // count of 0 never reaches the division and leaves an empty parent object.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        GameObject& figure = GameObject::Create("Figure_" + std::to_string(i));
        figure.transform().SetParent(&crowd.transform(), false);
        figure.transform().SetPosition(center +
                                       Vector3(std::sin(angle), 0, std::cos(angle)) * radius);
        figure.transform().SetEulerAngles(Vector3(0, angle * 57.29578f + 180.0f, 0));
        // The keys repeat after the eighth, so figure 8 is a chicken again.
        StandInModels::Attach(figure, "humanoid", kKeys[i % std::size(kKeys)]);
    }
}

void SceneLook::AddBackdrop() {
    AddOutdoorLight(40.0f, 300.0f);
    GameObject& ground = GameObject::Create("Ground");
    // Half the box's height of 1, so that its top lies at y = 0, where the props stand.
    ground.transform().SetPosition(Vector3(0, -0.5f, 0));
    StandInModels::AddBox(ground, Vector3(600, 1, 600), StandInModels::SurfaceMaterial("ground"));
    struct Prop {
        const char* model;
        const char* key;
        Vector3 at;
        float yaw;
    };
    static constexpr Prop kProps[] = {
        {"tree", "tree", {-9, 0, 14}, 0},        {"tree", "tree", {11, 0, 22}, 40},
        {"tree", "tree", {-20, 0, 30}, 10},      {"bush", "bush", {6, 0, 9}, 0},
        {"crate", "crate", {-4, 0, 8}, 20},      {"barrel", "barrel", {-2.6f, 0, 8.4f}, 0},
        {"humanoid", "rooster", {3, 0, 7}, 200}, {"humanoid", "duck", {1.5f, 0, 9}, 160},
        {"car", "sedan", {-11, 0, 18}, 60},      {"flag", "flag", {8, 0, 16}, 0},
    };
    GameObject& props = GameObject::Create("BackdropProps");
    for (const Prop& p : kProps) {
        GameObject& prop = GameObject::Create(p.model);
        prop.transform().SetParent(&props.transform(), false);
        prop.transform().SetLocalPosition(p.at);
        prop.transform().SetLocalEulerAngles(Vector3(0, p.yaw, 0));
        StandInModels::Attach(prop, p.model, p.key);
    }
    // Position and target share the height 1.7, so the view is level along +z, towards the props.
    // The far plane of 400 lies beyond the end of the fog at 300, so objects are fully fogged
    // before they are cut off.
    AddMainCamera(Vector3(0, 1.7f, -2), Vector3(0, 1.7f, 20), 400.0f);
}

}  // namespace sk

#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"

namespace sk {

class Camera;

// The look every scene shares until it has art of its own: a sky, a sun
// casting shadows, ambient light and a light haze, and a main camera. Scene
// builders call it so that a window shows the scene.
class SceneLook {
public:
    static constexpr Color kSkyColor{0.45f, 0.66f, 0.9f, 1.0f};
    static constexpr Color kHorizonColor{0.78f, 0.86f, 0.93f, 1.0f};
    static constexpr Color kSkyGroundColor{0.5f, 0.56f, 0.5f, 1.0f};
    static constexpr const char* kCameraObject = "Main Camera";
    static constexpr const char* kSunObject = "Directional Light";

    // Sky (RenderSettings' skybox colours), ambient light, fog from
    // `fogStart` to `fogEnd` metres and a sun; the current world's scene.
    static void AddOutdoorLight(float fogStart = 60.0f, float fogEnd = 400.0f);
    // A camera tagged "MainCamera" at `position` looking at `target`, drawing
    // `farPlane` metres.
    static Camera& AddMainCamera(Vector3 position, Vector3 target, float farPlane = 500.0f);
    // A backdrop for menu scenes: sky and sun, a wide field with a few
    // stand-in trees, props and figures, and a camera at eye height whose
    // horizon runs across the middle of the screen.
    static void AddBackdrop();
    // `count` stand-in figures (the humanoid in the characters' colours) on a
    // ring of `radius` metres around `center`, facing outwards.
    static void AddFigures(int count, Vector3 center = Vector3(0, 0, 0), float radius = 5.0f);
};

}  // namespace sk

/*
 * Builds the course as one object tree: start volume, platforms and finish volume hang under the
 * course object, which also carries the controller and the spawner. PlatformAt gives the row its
 * geometry and FinishCenter derives the finish from the last platform, so changing the row moves
 * the finish along.
 */
#include "match/race/ChickJumpCourse.h"

#include <string>

#include "match/race/ChickJumpController.h"
#include "match/race/ChickJumpFinishTrigger.h"
#include "match/race/ChickJumpStartTrigger.h"
#include "match/race/ChickenSpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace sk {

namespace {

constexpr float kStep = 0.35f;     // each platform this much higher
constexpr float kSpacing = 4.0f;   // metres between platform centres
constexpr float kFirstZ = -14.0f;  // the first platform
constexpr float kX = -18.0f;

// Taking off half of the 0.5 box height puts the top face at kStep * (i + 1): platform 0 is
// centred at 0.1 with its top at 0.35, platform 7 at 2.55 with its top at 2.8.
Vector3 PlatformAt(int i) {
    return {kX, kStep * static_cast<float>(i + 1) - 0.25f,
            kFirstZ + kSpacing * static_cast<float>(i)};
}

GameObject& Volume(Transform& parent, const char* name, Vector3 at, Vector3 size) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetParent(&parent, false);
    go.transform().SetPosition(at);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return go;
}

}  // namespace

Vector3 ChickJumpCourse::FinishCenter() {
    const Vector3 top = PlatformAt(kPlatforms - 1);
    // The finish volume is 2 high, so its bottom lies on the platform's top face: 2.55 + 1.25 - 1
    // = 2.8.
    return {top.x, top.y + 1.25f, top.z};
}

void ChickJumpCourse::AddObjects(World& world) {
    GameObject& course = world.CreateGameObject(kCourseObject);
    Transform& root = course.transform();
    course.AddComponent<ChickJumpController>();
    Volume(root, "StartVolume", kStart, {4, 2, 3}).AddComponent<ChickJumpStartTrigger>();
    ChickenSpawner& spawner = course.AddComponent<ChickenSpawner>();
    for (int i = 0; i < kPlatforms; ++i) {
        GameObject& platform = GameObject::Create("Platform_" + std::to_string(i));
        platform.transform().SetParent(&root, false);
        platform.transform().SetPosition(PlatformAt(i));
        platform.AddComponent<BoxCollider>().SetSize({2.2f, 0.5f, 2.2f});
        // Platforms 1, 4 and 7 get a chicken point, 0.05 above their top face.
        if (i % 3 == 1) {
            GameObject& point = GameObject::Create("ChickenPoint_" + std::to_string(i));
            point.transform().SetParent(&platform.transform(), false);
            point.transform().SetLocalPosition({0, 0.3f, 0});
            spawner.spawnPoints.emplace_back(&point.transform());
        }
    }
    Volume(root, "FinishVolume", FinishCenter(), {2.2f, 2, 2.2f})
        .AddComponent<ChickJumpFinishTrigger>();
}

}  // namespace sk

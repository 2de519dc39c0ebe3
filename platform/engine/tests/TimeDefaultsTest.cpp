#include <gtest/gtest.h>

#include "platform/base/Mathf.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/World.h"

namespace sk {
namespace {

struct Follower : MonoBehaviour {
    float velocity = 0.0f;
    float position = 0.0f;
    void Update() override { position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f); }
};

// Helpers without an explicit delta time move by the running world's frame time,
// and by nothing outside any world.
TEST(TimeDefaultsTest, SmoothDampWithoutDeltaTimeUsesTheRunningWorldsFrame) {
    World world;
    Follower* follower = nullptr;
    {
        World::Scope scope(world);
        follower = &GameObject::Create("follower").AddComponent<Follower>();
    }
    world.Step(1.0f / 60.0f);
    float expectedVelocity = 0.0f;
    EXPECT_FLOAT_EQ(follower->position, Mathf::SmoothDamp(0.0f, 10.0f, expectedVelocity, 0.3f,
                                                          Mathf::Infinity, 1.0f / 60.0f));
    EXPECT_GT(follower->position, 0.0f);

    float outside = 0.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, outside, 0.3f), 0.0f);
}

}  // namespace
}  // namespace sk

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/session/GameSession.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk::testing {

// One device on an embedded cloud core of its own, with a "Login" scene that
// counts how often it is loaded.
class ModerationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core_ = OpenCore(QuickCoreSettings(folder_.path() / "cloud.db"));
        ASSERT_TRUE(core_);
        cloud().UseEmbedded(core_, EmbeddedCloudMode::Inline);
        faults_ = &cloud().Faults();
        world().scenes().AddBuilder("Login", [this](World&) { ++loginLoads_; });
        world().scenes().AddBuilder("MainMenu", [](World&) {});
    }

    World& world() { return h_.world(); }
    CloudServices& cloud() { return world().Service<CloudServices>(); }

    // Steps frames (letting the backend finish what was sent) until the result is in.
    template <class T>
    const T& Await(const T& awaitable) {
        for (int frame = 0; frame < 20 && !awaitable.IsReady(); ++frame) {
            cloud().backend().WaitUntilIdle();
            h_.StepFrames(1);
        }
        EXPECT_TRUE(awaitable.IsReady());
        return awaitable;
    }

    void Initialize() { ASSERT_TRUE(Await(cloud().Initialize()).Value().ok()); }

    // Signs a new account in and records it in a GameSession like the sign-in does.
    std::string SignUp(const std::string& user = "player1") {
        Initialize();
        auto status = Await(cloud().Auth().SignUp(user, kGoodPassword)).Value();
        EXPECT_TRUE(status.ok());
        GameSession& session = GameSession::FindOrCreate();
        session.userId = cloud().Auth().PlayerId();
        session.isLoggedIn = true;
        return cloud().Auth().PlayerId();
    }

    void StepSeconds(float seconds) {
        int frames = static_cast<int>(seconds / h_.frameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            cloud().backend().WaitUntilIdle();
            h_.StepFrames(1);
        }
    }

    TempFolder folder_;
    std::shared_ptr<CloudServiceCore> core_;
    sk::testing::WorldHarness h_{1, 0.1f};
    World::Scope scope_{h_.world()};
    FaultInjectingBackend* faults_ = nullptr;
    int loginLoads_ = 0;
};

}  // namespace sk::testing

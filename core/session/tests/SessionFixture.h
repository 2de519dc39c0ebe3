#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/session/GameSession.h"
#include "core/session/LoginController.h"
#include "core/session/LoginView.h"
#include "core/session/PlayerDataManager.h"
#include "core/session/StorageController.h"
#include "core/session/scenes/LoginScene.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sk::sessiontest {

inline constexpr const char* kPassword = "Str0ng!Pass";

// One device (a world on a fixed data folder, so it can be started again)
// against an embedded cloud shared by the whole test.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        core = sk::testing::OpenCore(sk::testing::QuickCoreSettings(folder.path() / "cloud.db"));
        LoginScene::Register();
        StartDevice();
    }
    ~SessionTest() override { StopDevice(); }

    void StartDevice() {
        harness = std::make_unique<sk::testing::WorldHarness>(0);
        WorldOptions options;
        options.dataFolder = folder.path() / "device";
        harness->AddWorld(options);
        scope.emplace(world());
        world().input().SetScreen(1280, 720, 96.0f);
        CloudServices& cloud = world().Service<CloudServices>();
        cloud.UseEmbedded(core, EmbeddedCloudMode::Inline);
        faults = &cloud.Faults();
    }
    void StopDevice() {
        scope.reset();
        harness.reset();
        faults = nullptr;
    }
    // The game starting again on the same device.
    void RestartDevice() {
        StopDevice();
        StartDevice();
    }

    World& world() { return harness->world(0); }
    CloudServices& cloud() { return world().Service<CloudServices>(); }
    void Step(int frames = 1) { harness->StepFrames(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 300) {
        return harness->StepUntil(done, frames);
    }

    void LoadLogin() { ASSERT_TRUE(world().scenes().LoadSceneNow(LoginScene::kName)); }
    LoginView& view() { return *Object::FindObjectOfType<LoginView>(true); }
    LoginController& controller() { return *Object::FindObjectOfType<LoginController>(true); }
    bool OverlayShown() { return view().loadingOverlay->activeSelf(); }
    std::string Status() { return view().statusMessageText->text(); }
    std::string Scene() { return world().scenes().activeSceneName(); }

    // Loads "Login" and waits until its start has finished (form idle or menu).
    void StartLogin() {
        LoadLogin();
        ASSERT_TRUE(StepUntil([&] {
            return Scene() != LoginScene::kName ||
                   (controller().startTask().IsReady() && !OverlayShown());
        }));
    }

    // Pointer routing: a click at the centre of the widget on screen.
    void Click(Selectable& widget) {
        auto corners = widget.rectTransform()->worldCorners();
        Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        world().Service<EventSystem>().Click(centre);
    }
    void Type(InputField& field, const std::string& text) {
        Click(field);
        world().input().AddInputText(text);
        Step();
    }
    // Types the account into the form and presses sign-in or registration,
    // then waits until the attempt has finished.
    void Submit(const std::string& user, const std::string& password, bool registering,
                bool remember = false) {
        view().loginInput->SetText("");
        view().passwordInput->SetText("");
        Type(*view().loginInput, user);
        Type(*view().passwordInput, password);
        if (view().rememberMeToggle->isOn() != remember)
            Click(*view().rememberMeToggle);
        Click(registering ? *view().registerButton : *view().loginButton);
        ASSERT_TRUE(StepUntil([&] { return Scene() != LoginScene::kName || !OverlayShown(); }));
        Step(2);
    }

    // An account made directly on the service, with extra keys in its record.
    std::string MakeAccount(const std::string& user, const CloudValues& record = {}) {
        auto session = core->SignUp(user, kPassword);
        EXPECT_TRUE(session.ok());
        if (!session.ok())
            return {};
        if (!record.empty()) {
            EXPECT_TRUE(core->OperatorSave(session.value().playerId, record).ok());
        }
        return session.value().playerId;
    }
    CloudValues Record(const std::string& playerId) {
        auto all = core->OperatorLoadAll(playerId);
        return all.ok() ? all.value() : CloudValues{};
    }

    sk::testing::TempFolder folder;
    std::shared_ptr<CloudServiceCore> core;
    std::unique_ptr<sk::testing::WorldHarness> harness;
    std::optional<World::Scope> scope;
    FaultInjectingBackend* faults = nullptr;
};

}  // namespace sk::sessiontest

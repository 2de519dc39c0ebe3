#include "vehicles/switcher/CarOrPlayerSwitcher.h"

#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"

namespace sk {

WorldStatic<Handle<CarOrPlayerSwitcher>> CarOrPlayerSwitcher::instance;

CharacterMotor* CarOrPlayerSwitcher::OurPlayer() const {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

void CarOrPlayerSwitcher::Awake() {
    instance = this;
    // On the main camera: this object when it is that camera.
    const GameObject* main =
        CompareTag("MainCamera") ? &gameObject() : GameObject::FindWithTag("MainCamera");
    if (main != nullptr) {
        if (!fpsCamera)
            fpsCamera = main->GetComponent<FPSCamera>();
        if (!tpsCamera)
            tpsCamera = main->GetComponent<TPSCamera>();
        if (!killerCamera)
            killerCamera = main->GetComponent<KillerCamera>();
    }
    currentCamera = fpsCamera.Get();
}

Routine CarOrPlayerSwitcher::StartRoutine() {
    while (OurPlayer() == nullptr)
        co_await NextFrame{};
    CharacterMotor& ours = *OurPlayer();
    ours.PlayerCrashed.Subscribe(*this, [this](CharacterMotor* dead) { OnPlayerCrashed(dead); });
    // The character's own follow settings until a drawn weapon hands its own.
    const BaseWeaponScript* weapon =
        ours.playerWeaponManager ? ours.playerWeaponManager->CurrentWeapon() : nullptr;
    SetThirdPersonSettings(TPSCamSettingsList::ForWeapon(
        ours.gameObject(), weapon != nullptr ? &weapon->gameObject() : nullptr));
    co_await NextFrame{};
    if (BaseCamera* camera = currentCamera.Get())
        camera->Enable();
}

void CarOrPlayerSwitcher::OnDestroy() {
    if (Get() == this)
        instance = nullptr;
}

void CarOrPlayerSwitcher::ShowKillerCamera(Transform* killer) {
    if (FPSCamera* fps = fpsCamera.Get())
        fps->Disable();
    if (TPSCamera* tps = tpsCamera.Get())
        tps->Disable();
    if (KillerCamera* camera = killerCamera.Get()) {
        camera->SetTarget(killer);
        camera->Enable();
    }
}

void CarOrPlayerSwitcher::RespawnPlayer() {
    if (CharacterMotor* ours = OurPlayer())
        ours->Respawn();
    KillerCamera* killer = killerCamera.Get();
    if (killer != nullptr && killer->isActiveAndEnabled()) {
        killer->Disable();
        if (FPSCamera* fps = fpsCamera.Get()) {
            fps->Enable();
            currentCamera = fps;
            // Whatever view we died in, our head is out of the first person's.
            if (GameInputController* input = GameInputController::Get())
                input->SetHeadVisible(false);
        }
    }
}

void CarOrPlayerSwitcher::OnPlayerCrashed(CharacterMotor*) {
    // A dead player looks through no scope.
    if (GameWindow* window = GameWindow::Get())
        window->SetSniperScopeVisible(false);
}

void CarOrPlayerSwitcher::SwitchCameraToSniperMode() {
    FPSCamera* fps = fpsCamera.Get();
    if (fps == nullptr)
        return;
    fps->EnterSniperMode();
    if (GameWindow* window = GameWindow::Get())
        window->SetSniperScopeVisible(fps->isInSniperMode);
}

void CarOrPlayerSwitcher::ToggleThirdPersonMode() {
    if (TPSCamera* tps = tpsCamera.Get())
        tps->ToggleCamMode();
}

void CarOrPlayerSwitcher::ToggleSniperMode() {
    if (TPSCamera* tps = tpsCamera.Get())
        tps->ToggleSniperMode();
}

void CarOrPlayerSwitcher::SetThirdPersonSettings(const std::vector<TPSCamSettings>& list) {
    if (TPSCamera* tps = tpsCamera.Get())
        tps->SetCamSettings(list);
}

bool CarOrPlayerSwitcher::IsCurrentCamera(const BaseCamera* camera) const {
    return camera != nullptr && currentCamera.Get() == camera;
}

}  // namespace sk

// The pause that parks a character while a match phase is over (a period's
// final table, the end of a battle royale).
#include "character/animation/CharacterAnimation.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "match/rooms/ArenaScript.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

namespace {

// To every copy, this one included, once the character is in the room.
void SendToAll(CharacterMotor& motor, const char* call) {
    NetworkView* view = motor.networkView();
    if (view != nullptr && view->viewId() > 0 && motor.world().Service<RoomClient>().InRoom())
        view->RPC(call, RpcTarget::All);
}

}  // namespace

void CharacterMotor::EnterPauseMode() {
    isPaused = true;
    if (IsMine()) {
        ArenaScript* arena = (*ArenaScript::instance).Get();
        if (!isInCar && arena != nullptr)
            transform().SetPosition(arena->GetHiddenPoint().position());
        if (GameInputController* input = GameInputController::Get())
            input->ReleaseAllInput();
        if (isNowShooting)
            StopShooting();
        SendToAll(*this, "EnterPauseModeRPC");
    }
    if (CharacterAnimation* animation = Animation())
        animation->PlayIdle();
}

void CharacterMotor::LeavePauseMode() {
    isPaused = false;
    if (!IsMine())
        return;
    // Back on foot the first-person view returns, unless the third person is
    // the view in use (two views of the main camera are never on at once).
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get();
        switcher != nullptr && !isInCar) {
        const TPSCamera* tps = switcher->tpsCamera.Get();
        FPSCamera* fps = switcher->fpsCamera.Get();
        if (fps != nullptr && (tps == nullptr || !tps->enabled()))
            fps->Enable();
    }
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (!isInCar && arena != nullptr)
        transform().SetPosition(arena->GetTeamSpawnPoint(myTeam).position());
    SendToAll(*this, "OutFromPauseModeRPC");
    if (GameInputController* input = GameInputController::Get())
        input->ReleaseAllInput();
}

void CharacterMotor::EnterPauseModeRPC() {
    isPaused = true;
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->StopFire();
}

void CharacterMotor::OutFromPauseModeRPC() {
    isPaused = false;
    gameObject().SetActive(true);
    isInPauseMode = false;
    if (CharacterAnimation* animation = Animation())
        animation->OnRespawn();
    if (PlayerWeaponManager* weapons = playerWeaponManager.Get())
        weapons->OnRespawn();
}

}  // namespace sk

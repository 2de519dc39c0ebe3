// The pause that parks a character while a match phase is over (a period's
// final table, the end of a battle royale).
#include "character/animation/CharacterAnimation.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "match/rooms/ArenaScript.h"

namespace sk {

void CharacterMotor::EnterPauseMode() {
    isPaused = true;
    if (CharacterAnimation* animation = Animation())
        animation->PlayIdle();
    if (!IsMine())
        return;
    if (GameInputController* input = GameInputController::Get())
        input->ReleaseAllInput();
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (!isInCar && arena != nullptr)
        transform().SetPosition(arena->GetHiddenPoint().position());
    if (isNowShooting)
        StopShooting();
}

void CharacterMotor::LeavePauseMode() {
    isPaused = false;
    if (!IsMine())
        return;
    if (GameInputController* input = GameInputController::Get())
        input->ReleaseAllInput();
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (!isInCar && arena != nullptr)
        transform().SetPosition(arena->GetTeamSpawnPoint(myTeam).position());
}

}  // namespace sk

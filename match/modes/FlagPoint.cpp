/*
 * Colours a base marker for the local player in capture the flag and switches its object off in
 * other modes. The start routine waits for our character, since both paint branches depend on its
 * team, then passes the renderer's material to the shared paint function.
 */
#include "match/modes/FlagPoint.h"

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"

namespace sk {

bool OurPlayerReady() {
    // Started up: our character reads its team from its spawn values a frame
    // after it exists, and the flags are painted by that team.
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    return ours != nullptr && ours->StartUpDone();
}

void PaintByTeam(TeamID team, Material* material) {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    // Without a controller `ours` is null too, so this one test also covers the use of
    // `controller` below.
    if (material == nullptr || ours == nullptr)
        return;
    if (ours->myTeam == TeamID::None)
        material->SetColor(Color(0, 0, 0, 1));
    else
        material->SetColor(controller->GetTeamColorRelative(team));
}

Routine FlagPoint::StartRoutine() {
    if (*MultiplayerController::gameType != GameMode::CaptureFlag) {
        gameObject().SetActive(false);
        co_return;
    }
    co_await WaitUntil{&OurPlayerReady};
    co_await NextFrame{};
    // The shared_ptr from GetMaterial lives until this call returns, so the raw pointer stays
    // valid; without a renderer it is null and nothing is painted.
    PaintByTeam(team, GetMaterial().get());
}

std::shared_ptr<Material> FlagPoint::GetMaterial() {
    MeshRenderer* renderer = meshRenderer.Get();
    return renderer != nullptr ? renderer->material() : nullptr;
}

}  // namespace sk

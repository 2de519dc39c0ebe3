#include "match/modes/FlagPoint.h"

#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"

namespace sk {

bool OurPlayerReady() {
    const GameController* controller = GameController::Get();
    return controller != nullptr && controller->OurPlayer;
}

void PaintByTeam(TeamID team, Material* material) {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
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
    PaintByTeam(team, GetMaterial().get());
}

std::shared_ptr<Material> FlagPoint::GetMaterial() {
    MeshRenderer* renderer = meshRenderer.Get();
    return renderer != nullptr ? renderer->material() : nullptr;
}

}  // namespace sk

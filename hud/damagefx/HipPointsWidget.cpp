/*
 * Keeps the health bar's fill in step with our hit points. StartRoutine waits for our character
 * and draws a full bar, then Update redraws on a change; drawn_ links the two by holding the last
 * value drawn.
 */
#include "hud/damagefx/HipPointsWidget.h"

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<HipPointsWidget>> HipPointsWidget::instance;

namespace {

CharacterMotor* Ours() {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

}  // namespace

void HipPointsWidget::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

void HipPointsWidget::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

Routine HipPointsWidget::StartRoutine() {
    while (Ours() == nullptr)
        co_await NextFrame{};
    UpdateHP(static_cast<float>(Ours()->playerInfo.max_hp));
}

void HipPointsWidget::Update() {
    const CharacterMotor* ours = Ours();
    // A negative drawn_ means nothing has been drawn yet, which leaves the first draw to
    // StartRoutine.
    if (ours != nullptr && drawn_ >= 0.0f && ours->GetHitPoints() != drawn_)
        UpdateHP(ours->GetHitPoints());
}

void HipPointsWidget::UpdateHP(float hitPoints) {
    const RectTransform* back = darkBack.Get();
    if (back == nullptr)
        return;
    // Negative means not yet taken. A maximum of 0 or less is refused before the division.
    if (inverseMaxHp < 0.0f) {
        const CharacterMotor* ours = Ours();
        if (ours == nullptr || ours->playerInfo.max_hp <= 0)
            return;
        inverseMaxHp = 1.0f / static_cast<float>(ours->playerInfo.max_hp);
    }
    drawn_ = hitPoints;
    // With a 200 wide background and 50 of 100 hit points, the fill is 100 wide.
    if (RectTransform* fill = line.Get())
        fill->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                        back->rect().width * hitPoints * inverseMaxHp);
}

}  // namespace sk

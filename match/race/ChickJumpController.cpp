/*
 * Keeps one stopwatch per world and turns its reading into the outcome of the race. The trigger
 * handlers filter colliders by tag and ownership: the first clears elapsed and sets isRunning,
 * Update adds frame time while the flag holds, and the second clears the flag before it uses the
 * time. That reading then goes to the statistics, the chat and the final table, in that order.
 * HUD, chat, window and statistics may be missing, so each is checked before use.
 */
#include "match/race/ChickJumpController.h"

#include <algorithm>
#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "core/session/PlayerDataManager.h"
#include "hud/scores/FragsWidget.h"
#include "hud/window/GameWindow.h"
#include "match/chat/ChatController.h"
#include "match/controller/GameController.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/RichText.h"

namespace sk {

WorldStatic<Handle<ChickJumpController>> ChickJumpController::instance;

void ChickJumpController::Awake() {
    *instance = this;
}

void ChickJumpController::OnDestroy() {
    // A newer controller may already have taken the slot, and that one must stay registered.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void ChickJumpController::Start() {
    if (FragsWidget* hud = FragsWidget::Get())
        hud->SetChickJumpPanelVisible(false);
}

void ChickJumpController::Update() {
    if (!isRunning)
        return;
    elapsed += world().clock().deltaTime();
    if (FragsWidget* hud = FragsWidget::Get())
        hud->SetChickJumpTimer(FormatTime(elapsed));
}

bool ChickJumpController::TagMatches(const Collider& collider) const {
    // The collider may sit on an untagged child, so the tag of its hierarchy's root is accepted as
    // well.
    const GameObject& object = collider.gameObject();
    const GameObject& root = object.transform().root().gameObject();
    return object.tag() == targetTag || root.tag() == targetTag;
}

void ChickJumpController::OnStartTriggered(Collider& collider) {
    NetworkView* view = collider.GetComponentInParent<NetworkView>();
    const std::string& name = collider.gameObject().name();
    if (!TagMatches(collider)) {
        world().log().Error(
            Format::String(kWrongTagLine, name, collider.gameObject().tag(), targetTag));
        return;
    }
    if (view == nullptr) {
        world().log().Error(Format::String(kNoViewLine, name));
        return;
    }
    if (!view->IsMine()) {
        world().log().Error(Format::String(kNotOursLine, name));
        return;
    }
    // Touching the start again during a run must not reset the stopwatch.
    if (isRunning)
        return;
    elapsed = 0.0f;
    isRunning = true;
    if (FragsWidget* hud = FragsWidget::Get())
        hud->SetChickJumpPanelVisible(true);
    else
        world().log().Error(kNoHudLine);
    if (GameController* controller = GameController::Get()) {
        if (CharacterMotor* ours = controller->OurPlayer.Get())
            ours->LeavePauseMode();
    }
}

void ChickJumpController::OnFinishTriggered(Collider& collider) {
    if (!TagMatches(collider) || !isRunning)
        return;
    NetworkView* view = collider.GetComponentInParent<NetworkView>();
    if (view == nullptr || !view->IsMine())
        return;
    // Cleared first, so a second touch of the finish stops at the check above and cannot report
    // the run twice. elapsed keeps its value until the next start.
    isRunning = false;
    if (FragsWidget* hud = FragsWidget::Get())
        hud->SetChickJumpPanelVisible(false);
    const std::string text = FormatTime(elapsed);
    PlayerDataManager* stats = PlayerDataManager::GetInstance();
    const bool record = stats != nullptr && stats->TryRecordBestTime(elapsed);
    GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ChatController::Get() != nullptr && ours != nullptr) {
        // The name is shown as typed, never as markup.
        ChatController::PostSystemMessage(std::string(record ? kRecordOpen : kPlainOpen) +
                                              RichText::Neutralise(ours->playerInfo.name) +
                                              kRunMiddle + text + kRunClose,
                                          true);
    }
    if (ours != nullptr)
        ours->EnterPauseMode();
    if (GameWindow* window = GameWindow::Get(); window != nullptr && window->chickJumpFinalTable)
        window->chickJumpFinalTable->ShowResult(text, RewardFor(elapsed));
}

std::string ChickJumpController::FormatTime(float seconds) {
    // Far beyond any run, and never a number llround cannot hold.
    const double clamped =
        std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 1e9) : 0.0;
    // Rounding to whole milliseconds first keeps a float just under its decimal from losing a
    // hundredth: 0.7f is stored as about 0.69999999, which gives 700 ms and .70, where cutting
    // straight to hundredths would give .69.
    const long long ms = std::llround(clamped * 1000.0);
    const long long minutes = ms / 60000 % 60;
    const long long secs = ms / 1000 % 60;
    const long long hundredths = ms % 1000 / 10;
    return Format::String("{0:00}:{1:00}.{2:00}", minutes, secs, hundredths);
}

int ChickJumpController::Reward(int base, float seconds) {
    // Counted in double and clamped before the cast, so a huge time cannot overflow the int. For
    // 65.237 s whole is 65 and extra is 55; for 200 s the difference is -80, clamped to 0.
    const double whole = std::isfinite(seconds) ? std::trunc(static_cast<double>(seconds)) : 0.0;
    const double extra = std::clamp(static_cast<double>(kRewardSeconds) - whole, 0.0,
                                    static_cast<double>(kRewardSeconds));
    return base + static_cast<int>(extra);
}

}  // namespace sk

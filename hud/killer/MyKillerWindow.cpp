/*
 * Runs the death screen from our character's crash event to the respawn. StartRoutine waits for
 * the character and subscribes; a death then goes through OnOurPlayerKilled, which resets the
 * shared killer, candidates and candidateIndex, draws them through ShowCurrentCandidate and
 * ShowKiller, and outside the battle royales starts CountdownRoutine. OnContinueClick and
 * OnMatchTimeEnded close the screen, and both stop the countdown and respawn.
 */
#include "hud/killer/MyKillerWindow.h"

#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "character/weapons/BaseWeaponScript.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

namespace {

// Null while there is no controller or it has no character yet, which lets StartRoutine poll it
// from the first frame.
CharacterMotor* Ours() {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

bool IsBattleRoyale(GameMode mode) {
    return mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
}

void SetMainUi(bool visible) {
    if (GameWindow* window = GameWindow::Get())
        window->SetMainUIVisible(visible);
}

void Respawn() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
        switcher->RespawnPlayer();
}

}  // namespace

Routine MyKillerWindow::StartRoutine() {
    // Registered before the wait below, so the handler is in place however many frames our
    // character takes to appear.
    matchEnd_ = GameController::AddMatchTimeEndedHandler([this] { OnMatchTimeEnded(); });
    matchEndSubscribed_ = true;
    while (Ours() == nullptr)
        co_await NextFrame{};
    // Kept so that OnDestroy unsubscribes from this very character, even if the controller's
    // OurPlayer has changed since.
    subscribed_ = Ours();
    subscribed_->PlayerCrashed.Subscribe(
        *this, [this](CharacterMotor* victim) { OnOurPlayerKilled(victim); });
    if (Button* cycle = cycleOpponentButton.Get()) {
        cycle->onClick.AddListener(*this, [this] { CycleOpponent(); });
        cycle->gameObject().SetActive(false);
    }
}

void MyKillerWindow::OnDestroy() {
    // The token starts at 0 and proves nothing by itself, so the flag tells whether StartRoutine
    // got as far as registering.
    if (matchEndSubscribed_)
        GameController::RemoveMatchTimeEndedHandler(matchEnd_);
    if (CharacterMotor* ours = subscribed_.Get())
        ours->PlayerCrashed.UnsubscribeAll(*this);
    if (Button* cycle = cycleOpponentButton.Get())
        cycle->onClick.RemoveListeners(*this);
}

void MyKillerWindow::OnOurPlayerKilled(Object* victim) {
    // Disabled until CountdownRoutine ends; in the battle royales that routine is not started from
    // here, so the button stays disabled.
    if (Button* button = continueBtn.Get())
        button->SetInteractable(false);
    SetMainUi(false);
    if (GameObject* window = myWindow.Get())
        window->SetActive(true);
    if (AudioSource* audio = deathAudioSource.Get(); audio != nullptr && deathSound)
        audio->PlayOneShot(deathSound);
    killer.Reset();
    candidates.clear();
    candidateIndex = 0;
    // A null victim also gives null here, so it takes the error branch together with objects of
    // another type.
    auto* character = dynamic_cast<CharacterMotor*>(victim);
    if (character == nullptr) {
        // Still counted down and continued, so the player is never stuck
        // without a way back into the match.
        Debug::LogError(kNotACharacter);
        ShowKiller(nullptr);
    } else {
        killer = character->GetLastKiller();
        ShowCurrentCandidate();
    }
    if (Button* cycle = cycleOpponentButton.Get())
        cycle->gameObject().SetActive(killer || !candidates.empty());
    if (!IsBattleRoyale(*MultiplayerController::gameType)) {
        // A second death within the three seconds must not leave two countdowns writing to the
        // same counter.
        StopCoroutine(countdown_);
        countdown_ = StartCoroutine(CountdownRoutine());
    }
}

void MyKillerWindow::ShowCurrentCandidate() {
    // Index 0 is the killer and index n is candidates[n - 1], so index 2 picks candidates[1].
    // Where nothing matches, as with index 0 and no killer, entry stays null and ShowKiller writes
    // kUnknownEnemy.
    CharacterMotor* entry = nullptr;
    if (killer && candidateIndex == 0)
        entry = killer.Get();
    else if (candidateIndex >= 1 && candidateIndex <= static_cast<int>(candidates.size()))
        entry = candidates[static_cast<std::size_t>(candidateIndex - 1)].Get();
    ShowKiller(entry);
}

void MyKillerWindow::HideWeapon() {
    if (GameObject* container = killerWeaponIconContainer.Get())
        container->SetActive(false);
}

void MyKillerWindow::ShowKiller(CharacterMotor* character) {
    Text* name = killerName.Get();
    if (character == nullptr) {
        if (name != nullptr) {
            name->SetText(kUnknownEnemy);
            name->gameObject().SetActive(true);
        }
        HideWeapon();
        return;
    }
    if (name != nullptr) {
        // The name is a peer's: shown as plain text.
        name->SetSupportRichText(false);
        name->SetText(character->playerInfo.name);
        name->gameObject().SetActive(true);
    }
    Image* icon = killerWeaponIcon.Get();
    GameObject* container = killerWeaponIconContainer.Get();
    if (icon == nullptr || container == nullptr)
        return;
    const PlayerWeaponManager* weapons = character->playerWeaponManager.Get();
    BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
    const GunInfo* info = weapon != nullptr ? weapon->GetGunInfo() : nullptr;
    // The sprite of an earlier death may still be set, so without a weapon, its gun info or an
    // icon the whole container is hidden.
    if (info != nullptr && info->gunIcon) {
        icon->SetSprite(info->gunIcon);
        container->SetActive(true);
    } else {
        container->SetActive(false);
    }
}

void MyKillerWindow::CycleOpponent() {
    const int count = (killer ? 1 : 0) + static_cast<int>(candidates.size());
    // With one entry there is nothing to switch to; returning on zero also keeps the modulo below
    // from dividing by zero.
    if (count <= 1)
        return;
    // With a killer and two candidates count is 3, and the presses step through 0, 1, 2 and back
    // to 0.
    candidateIndex = (candidateIndex + 1) % count;
    ShowCurrentCandidate();
}

Routine MyKillerWindow::CountdownRoutine() {
    Text* counter = counterText.Get();
    if (counter != nullptr)
        counter->gameObject().SetActive(true);
    float remaining = kCountdown;
    // Far from any real remaining time, so the first pass writes the starting 3.0.
    float written = 1e9f;
    while (remaining > 0.0f) {
        // Only one decimal is shown, so the text is rewritten after a change of at least 0.1: at
        // 0.02 s a frame, about every fifth pass.
        if (std::fabs(remaining - written) >= 0.1f) {
            written = remaining;
            if (Text* text = counterText.Get())
                text->SetText(Format::ToString(remaining, "F1"));
        }
        remaining -= Time::deltaTime();
        co_await NextFrame{};
    }
    if (Text* text = counterText.Get())
        text->gameObject().SetActive(false);
    // In duels OnContinueClick is called from inside the routine that it stops, so this must stay
    // the last step.
    if (*MultiplayerController::gameType == GameMode::Duels) {
        OnContinueClick();
    } else if (Button* button = continueBtn.Get()) {
        button->SetInteractable(true);
    }
}

void MyKillerWindow::OnContinueClick() {
    StopCoroutine(countdown_);
    SetMainUi(true);
    if (GameObject* window = myWindow.Get())
        window->SetActive(false);
    Respawn();
}

void MyKillerWindow::OnLoadMenu() {
    if (GameController* controller = GameController::Get())
        controller->GoToMainMenu();
}

void MyKillerWindow::OnMatchTimeEnded() {
    // IsOpen also tests the handle, which the last line of this method then uses without a test of
    // its own.
    if (!IsOpen())
        return;
    StopCoroutine(countdown_);
    Respawn();
    myWindow->SetActive(false);
}

}  // namespace sk

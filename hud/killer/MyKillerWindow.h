#pragma once

#include <vector>

#include "character/motor/CharacterMotor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sk {

// The death screen: when our character dies it replaces the HUD, names the
// killer and shows the killer's current weapon, and holds continue back for
// kCountdown seconds (for good in the battle royales; in duels the countdown
// continues by itself). Continue respawns our character through the camera
// switcher. The object stays active; `myWindow` is what shows.
class MyKillerWindow : public MonoBehaviour {
public:
    static constexpr float kCountdown = 3.0f;
    static constexpr const char* kUnknownEnemy = "Неизвестный противник";
    static constexpr const char* kNotACharacter =
        "OnPlayerKilled received a non-CharacterMotor object. Cannot display killer info.";

    Handle<GameObject> myWindow;
    Handle<Text> killerName;
    Handle<Button> continueBtn;
    Handle<Text> counterText;
    Handle<Image> killerWeaponIcon;
    Handle<GameObject> killerWeaponIconContainer;
    Handle<Button> cycleOpponentButton;
    Handle<Slider> killerHealthSlider;  // held by the scene, never written
    Handle<Text> killerHealthText;
    Handle<AudioSource> deathAudioSource;
    AudioClip deathSound;
    Handle<CharacterMotor> killer;
    std::vector<Handle<CharacterMotor>> candidates;
    int candidateIndex = 0;

    Routine StartRoutine() override;
    void OnDestroy() override;

    // The handler of our character's death; `victim` is what the event
    // passed (a character is expected).
    void OnOurPlayerKilled(Object* victim);
    void ShowCurrentCandidate();
    void ShowKiller(CharacterMotor* character);
    void CycleOpponent();
    void OnContinueClick();
    void OnLoadMenu();
    void OnMatchTimeEnded();

    bool IsOpen() const { return myWindow && myWindow->activeSelf(); }

private:
    Routine CountdownRoutine();
    void HideWeapon();

    StaticEvent<>::Token matchEnd_ = 0;
    bool matchEndSubscribed_ = false;
    Handle<CharacterMotor> subscribed_;
    Coroutine countdown_;
};

}  // namespace sk

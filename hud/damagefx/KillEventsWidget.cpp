/*
 * Shows a banner with its sound when our player scores a kill or an assist. Start connects the
 * controller's events, and every banner goes through Show, which also sets the timer that hides
 * it.
 */
#include "hud/damagefx/KillEventsWidget.h"

#include "match/controller/GameController.h"
#include "platform/ui/Tweens.h"

namespace sk {

void KillEventsWidget::Start() {
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
    GameController::PlayerMakeKill.Subscribe(*this, [this] { ShowKill(); });
    GameController::PlayerMakeKillAssist.Subscribe(*this, [this] { ShowKillAssist(); });
}

void KillEventsWidget::OnDestroy() {
    GameController::PlayerMakeKill.UnsubscribeAll(*this);
    GameController::PlayerMakeKillAssist.UnsubscribeAll(*this);
}

void KillEventsWidget::ShowKill() {
    Show(kill, killSoundFX);
}

void KillEventsWidget::ShowKillAssist() {
    Show(killAssist, killAssistSoundFX);
}

void KillEventsWidget::ShowRevenge() {
    Show(revenge, revengeSoundFX);
}

void KillEventsWidget::Show(const Handle<GameObject>& banner, const AudioClip& clip) {
    GameObject* shown = banner.Get();
    // Without a banner the sound is skipped too.
    if (shown == nullptr)
        return;
    shown->SetActive(true);
    if (AudioSource* audio = audioSource.Get(); audio != nullptr && clip)
        audio->PlayOneShot(clip);
    // A second banner of the same kind restarts the wait.
    Tweens::Kill(*shown);
    const Handle<GameObject> handle = banner;
    Tweens::DelayedCall(*shown, kBannerTime, [handle] {
        if (GameObject* done = handle.Get())
            done->SetActive(false);
    });
}

}  // namespace sk

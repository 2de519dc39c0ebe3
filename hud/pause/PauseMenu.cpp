/*
 * Freezes time and sound when the toggle goes on and puts back the saved values when it goes off
 * or when ResumeGame is called by message. The paused flag ties the two halves together: it tells
 * whether the saved values are current.
 */
#include "hud/pause/PauseMenu.h"

#include "platform/engine/Time.h"
#include "platform/media/AudioListener.h"

namespace sk {

void PauseMenu::DeclareMessages(MessageTable& t) {
    t.Add("Pause", &PauseMenu::Pause);
    t.Add("ResumeGame", &PauseMenu::ResumeGame);
    t.Add("OnToggleChanged", &PauseMenu::OnToggleChanged);
}

void PauseMenu::Awake() {
    toggle = GetComponent<Toggle>();
    if (Toggle* t = toggle.Get())
        t->onValueChanged.AddListener(*this, [this](bool) { OnToggleChanged(); });
}

void PauseMenu::OnDestroy() {
    if (Toggle* t = toggle.Get())
        t->onValueChanged.RemoveListeners(*this);
}

void PauseMenu::Pause() {
    // Must be read before the zeros are set. A second run while paused would save zeros, which is
    // why OnToggleChanged checks the flag first.
    savedTimeScale = Time::timeScale();
    savedVolume = AudioListener::volume();
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    paused = true;
}

void PauseMenu::ResumeGame() {
    // The loader calls this before every scene, paused or not: the saved
    // values are only worth restoring after a pause.
    if (!paused)
        return;
    Time::SetTimeScale(savedTimeScale);
    AudioListener::SetVolume(savedVolume);
    paused = false;
    // After a resume that did not come from the toggle, it would still read as on.
    if (Toggle* t = toggle.Get())
        t->SetIsOnWithoutNotify(false);
}

void PauseMenu::OnToggleChanged() {
    const Toggle* t = toggle.Get();
    if (t == nullptr)
        return;
    if (t->isOn() && !paused)
        Pause();
    else if (!t->isOn() && paused)
        ResumeGame();
}

}  // namespace sk

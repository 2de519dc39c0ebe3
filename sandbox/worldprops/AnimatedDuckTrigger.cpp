/*
 * Plays a one-time animation and sound on the local player's first entry.
 */
#include "sandbox/worldprops/AnimatedDuckTrigger.h"

#include "sandbox/worldprops/LocalPlayerZone.h"

namespace sk {

void AnimatedDuckTrigger::OnTriggerEnter(Collider& other) {
    if (played_ || !IsLocalPlayerCollider(other))
        return;
    // Set before the targets are looked up, so a missing animator or clip still uses up the single
    // play.
    played_ = true;
    if (Animator* animator = targetAnimator.Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger(animationTriggerName);
    }
    AudioSource* audio = targetAudio.Get();
    if (audio != nullptr && !audio->clip().name.empty())
        audio->PlayOneShot(audio->clip());
}

}  // namespace sk

/*
 * Offers itself as the current animated-object target while the local player is in its volume, and
 * flips its animator and sound when Toggle is called. Leaving, disabling and destroying all
 * withdraw the offer through Forget.
 */
#include "sandbox/worldprops/AnimatedObjectTrigger.h"

#include "platform/engine/GameObject.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void AnimatedObjectTrigger::OnDisable() {
    Forget();
}

void AnimatedObjectTrigger::OnDestroy() {
    Forget();
}

void AnimatedObjectTrigger::Forget() {
    // Destruction may come when no world is current, so the registry is reached only while there
    // is one.
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearAnimatedObjectTarget(*this);
}

void AnimatedObjectTrigger::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetAnimatedObjectTarget(*this);
}

void AnimatedObjectTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        Forget();
}

void AnimatedObjectTrigger::Toggle() {
    Animator* animator = targetAnimator.Get();
    if (animator != nullptr)
        animator->SetEnabled(!animator->enabled());
    AudioSource* audio = targetAudio.Get();
    if (audio == nullptr)
        return;
    // The sound follows the state the animator has just been given; without an animator it can
    // only be stopped.
    if (animator != nullptr && animator->enabled())
        audio->Play();
    else
        audio->Stop();
}

}  // namespace sk

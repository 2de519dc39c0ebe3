#pragma once

#include "platform/anim/Animator.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioSource.h"

namespace sk {

class Collider;

// An animated object with sound that our own character starts and stops,
// on this client only.
class AnimatedObjectTrigger : public MonoBehaviour {
public:
    Handle<Animator> targetAnimator;
    Handle<AudioSource> targetAudio;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Toggle();

private:
    void Forget();
};

}  // namespace sk

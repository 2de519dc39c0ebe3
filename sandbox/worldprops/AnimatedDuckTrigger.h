#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioSource.h"

namespace sk {

class Collider;

// A duck that plays its animation and sound once, the first time our own
// character walks up to it.
class AnimatedDuckTrigger : public MonoBehaviour {
public:
    Handle<Animator> targetAnimator;
    Handle<AudioSource> targetAudio;
    std::string animationTriggerName = "Activate";

    void OnTriggerEnter(Collider& other) override;
    bool played() const { return played_; }

private:
    bool played_ = false;
};

}  // namespace sk

#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace sk {

class Collider;

// A sound played once, for the first player (anyone's) to walk in.
class TriggerSound : public MonoBehaviour {
public:
    AudioClip sound;
    Handle<AudioSource> audioSource;
    std::string playerTag = "Player";

    void OnTriggerEnter(Collider& other) override;
    bool played() const { return played_; }

private:
    bool played_ = false;
};

}  // namespace sk

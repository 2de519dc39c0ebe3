#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace sk {

// The character's two voice clips: a kill (owner, after a kill) and its death
// (owner, at death).
class CharacterAudioController : public MonoBehaviour {
public:
    Handle<AudioSource> audioSource;
    AudioClip makeKillSound;
    AudioClip deathSound;

    void PlayKillSound() { Play(makeKillSound); }
    void PlayDeathSound() { Play(deathSound); }

private:
    void Play(const AudioClip& clip) {
        if (AudioSource* source = audioSource.Get(); source != nullptr && clip)
            source->PlayOneShot(clip);
    }
};

}  // namespace sk

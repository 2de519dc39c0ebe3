/*
 * Uses up its one play on the first collider tagged playerTag, even without an audio source.
 */
#include "sandbox/worldprops/TriggerSound.h"

#include "platform/physics/Collider.h"

namespace sk {

void TriggerSound::OnTriggerEnter(Collider& other) {
    if (played_ || !other.CompareTag(playerTag))
        return;
    played_ = true;
    if (AudioSource* source = audioSource.Get())
        source->PlayOneShot(sound);
}

}  // namespace sk

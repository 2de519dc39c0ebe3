/*
 * Sets the volume each frame from the distance to the listener found in Awake, and leaves it alone
 * while either handle is empty.
 */
#include "sandbox/decor/AudioDistanceFade.h"

#include "platform/engine/GameObject.h"

namespace sk {

void AudioDistanceFade::Awake() {
    source_ = GetComponent<AudioSource>();
    listener_ = Object::FindObjectOfType<AudioListener>();
}

void AudioDistanceFade::Update() {
    const AudioListener* listener = listener_.Get();
    AudioSource* source = source_.Get();
    if (listener == nullptr || source == nullptr)
        return;
    const float d = Vector3::Distance(transform().position(), listener->transform().position());
    float volume = 0.0f;
    // Full volume up to minDistance, then a straight line down: by default, 13.5 gives 1 - 11.5 /
    // 23 = 0.5. Equal distances never reach the division.
    if (d <= minDistance)
        volume = 1.0f;
    else if (d < maxDistance)
        volume = 1.0f - (d - minDistance) / (maxDistance - minDistance);
    source->SetVolume(volume);
}

}  // namespace sk

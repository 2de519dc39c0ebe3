/*
 * Forwards each static call to the media system of the current world, which holds the volume and
 * the pause; listener objects keep neither.
 */
#include "platform/media/AudioListener.h"

#include "platform/media/MediaSystem.h"

namespace sk {

float AudioListener::volume() {
    return MediaSystem::Current().listenerVolume();
}

void AudioListener::SetVolume(float volume) {
    MediaSystem::Current().SetListenerVolume(volume);
}

bool AudioListener::pause() {
    return MediaSystem::Current().listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    MediaSystem::Current().SetListenerPaused(paused);
}

}  // namespace sk

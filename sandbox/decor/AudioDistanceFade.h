#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"

namespace sk {

// Fades the object's sound out between two distances from the listener.
class AudioDistanceFade : public MonoBehaviour {
public:
    float maxDistance = 25.0f;
    float minDistance = 2.0f;

    void Awake() override;
    void Update() override;

private:
    Handle<AudioSource> source_;
    Handle<AudioListener> listener_;
};

}  // namespace sk

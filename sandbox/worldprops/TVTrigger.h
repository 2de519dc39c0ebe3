#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"

namespace sk {

class Collider;

// A television our own character switches on and zaps through, on this
// client only. Leaving it keeps it the window's target; destroying it does not.
class TVTrigger : public MonoBehaviour {
public:
    Handle<VideoPlayer> videoPlayer;
    std::vector<VideoClip> channels;

    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void TogglePower();
    void NextChannel();
    void PrevChannel();
    void PlayCurrentChannel();

    bool isOn() const { return on_; }
    int channel() const { return channel_; }

private:
    int channel_ = 0;
    bool on_ = false;
};

}  // namespace sk

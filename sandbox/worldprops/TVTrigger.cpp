/*
 * Switches a television on and off and steps through its clips, and registers it with the world's
 * TriggerPropTargets while the local player stands at it. Power and channel are kept apart, so
 * switching on again plays the channel last chosen.
 */
#include "sandbox/worldprops/TVTrigger.h"

#include "platform/engine/GameObject.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void TVTrigger::OnDestroy() {
    // The window would otherwise act on a set that is gone.
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearTVTarget(*this);
}

void TVTrigger::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetTVTarget(*this);
}

void TVTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().ClearTVTarget(*this);
}

void TVTrigger::TogglePower() {
    on_ = !on_;
    if (on_) {
        PlayCurrentChannel();
    } else if (VideoPlayer* player = videoPlayer.Get()) {
        player->Stop();
    }
}

void TVTrigger::NextChannel() {
    if (!on_ || channels.empty())
        return;
    channel_ = (channel_ + 1) % static_cast<int>(channels.size());
    PlayCurrentChannel();
}

void TVTrigger::PrevChannel() {
    if (!on_ || channels.empty())
        return;
    // From channel 0 this wraps to the end: with 4 channels, 0 gives 3. The test is needed because
    // % keeps the sign in C++, so -1 % 4 would be -1.
    channel_ = channel_ - 1 < 0 ? static_cast<int>(channels.size()) - 1 : channel_ - 1;
    PlayCurrentChannel();
}

void TVTrigger::PlayCurrentChannel() {
    VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr || channels.empty())
        return;
    // The public list may have shrunk since the channel was chosen.
    if (channel_ < 0 || channel_ >= static_cast<int>(channels.size()))
        channel_ = 0;
    player->SetClip(channels[static_cast<std::size_t>(channel_)]);
    player->Play();
}

}  // namespace sk

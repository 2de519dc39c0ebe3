/*
 * Keeps the playback state of one sound source as plain numbers; no sound is produced here.
 * Enabling the source lists it with its world's media system, Play and PlayOneShot set up the
 * state and log the start, and Advance moves it on by real time until a clip wraps, ends or is
 * stopped. The main clip and the one-shots run side by side: pausing holds the main clip alone,
 * while stopping clears both.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/WorldClock.h"
#include "platform/media/MediaSystem.h"

namespace sk {

// Copies the settings but not the playback state, the log or registered_, so a copy starts silent
// and gets listed on its own account. A new setting has to be added here by hand, or copies fall
// back to its default.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      rolloffMode_(other.rolloffMode_),
      playOnAwake_(other.playOnAwake_),
      ignoreListenerPause_(other.ignoreListenerPause_),
      ignoreListenerVolume_(other.ignoreListenerVolume_),
      priority_(other.priority_),
      dopplerLevel_(other.dopplerLevel_) {}

AudioSource::~AudioSource() = default;

// May ask for the state it already has: OnDisable and OnDestroy both pass false.
void AudioSource::Register(bool on) {
    MediaSystem::Of(world()).SetListed(*this, registered_, on);
}

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) {
    // Drops the oldest start once the log is full, so long-running sources do not grow without
    // end.
    if (playLog_.size() >= kMaxPlayLog)
        playLog_.erase(playLog_.begin());
    playLog_.push_back(AudioPlayRecord{clip.name, volume, pitch_, oneShot,
                                       world().clock().unscaledTimeAsDouble()});
}

void AudioSource::Play() {
    if (!clip_) {
        return;  // nothing to play, as with an empty source
    }
    if (!isActiveAndEnabled()) {
        world().log().Warning("AudioSource on \"" + gameObject().name() +
                              "\": cannot play a disabled audio source");
        return;
    }
    // Restarts from the beginning even when playing or paused; one-shots already sounding go on.
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    delay_ = 0.0f;
    Record(clip_, volume_, false);
}

void AudioSource::PlayDelayed(float delay) {
    // Checked here as well, so that delay_ is not set when Play would start nothing.
    if (!clip_ || !isActiveAndEnabled())
        return;
    Play();
    // Must follow Play, which sets delay_ to 0. While the delay runs isPlaying is already true,
    // and the log holds the time of this call.
    delay_ = std::max(0.0f, delay);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!clip) {
        world().log().Warning("PlayOneShot was called with no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        world().log().Warning("AudioSource on \"" + gameObject().name() +
                              "\": cannot play a disabled audio source");
        return;
    }
    // A one-shot of unknown length is only logged: as a voice it would have no time left to count
    // down.
    if (clip.length > 0.0f)
        oneShots_.push_back(Voice{clip, clip.length});
    // The scale has no upper limit, so volume 0.5 with scale 3 is logged as 1.5.
    Record(clip, volume_ * std::max(0.0f, volumeScale), true);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    delay_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_)
        paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return (playing_ && !paused_) || !oneShots_.empty();
}

// With an unknown length only the lower bound applies.
void AudioSource::SetTime(float seconds) {
    time_ = std::max(0.0f, seconds);
    if (clip_.length > 0.0f)
        time_ = std::min(time_, clip_.length);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(0.0f, distance);
}
void AudioSource::SetMaxDistance(float distance) {
    // Keeps the maximum above the current minimum: with a minimum of 1, asking for 0.5 gives 1.01.
    maxDistance_ = std::max(minDistance_ + 0.01f, distance);
}

float AudioSource::AudibleVolume(const Vector3& listenerPosition) const {
    if (mute_)
        return 0.0f;
    float v = volume_;
    if (!ignoreListenerVolume_)
        v *= MediaSystem::Of(world()).listenerVolume();
    const float d = Vector3::Distance(transform().position(), listenerPosition);
    float attenuation = 1.0f;
    if (rolloffMode_ == AudioRolloffMode::Linear) {
        // The first two cases leave only distances strictly between the limits, so the divisor is
        // positive even if SetMinDistance has since passed the maximum. With limits 1 and 5,
        // distance 3 gives 1 - 2/4 = 0.5.
        attenuation = d <= minDistance_ ? 1.0f
                      : d >= maxDistance_
                          ? 0.0f
                          : 1.0f - (d - minDistance_) / (maxDistance_ - minDistance_);
    } else {
        // Custom lands here too. A minimum of 1 at distance 4 gives 0.25; a minimum of 0 means
        // full volume up to the maximum, as the quotient would be 0 everywhere.
        attenuation = d <= minDistance_ || minDistance_ <= 0.0f ? 1.0f : minDistance_ / d;
        if (d >= maxDistance_)
            attenuation = 0.0f;
    }
    // The flat share ignores distance: blend 0.5 with attenuation 0.25 gives 0.5 + 0.125 = 0.625
    // of v.
    return v * (1.0f - spatialBlend_ + spatialBlend_ * attenuation);
}

// Counts only what the log still holds, so at most kMaxPlayLog; refused plays are not in it.
int AudioSource::CountPlays(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(playLog_.begin(), playLog_.end(),
                      [&](const AudioPlayRecord& r) { return r.clip == clipName; }));
}

void AudioSource::PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume) {
    if (!clip)
        return;
    GameObject& go = GameObject::Create("One shot audio");
    go.transform().SetPosition(position);
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetSpatialBlend(1.0f);
    // Called once the clip, volume and blend are set. If the source was enabled inside
    // AddComponent, clip_ was still empty and playOnAwake started nothing.
    source.Play();
    // An unknown length still goes away, after a generous while.
    Object::Destroy(go, clip.length > 0.0f ? clip.length : 10.0f);
}

void AudioSource::Advance(float dt) {
    if (dt <= 0.0f)
        return;
    // The listener's pause freezes everything, one-shots and a pending delay included.
    if (MediaSystem::Of(world()).listenerPaused() && !ignoreListenerPause_)
        return;
    // A negative pitch counts forward at the same speed, and a pitch of 0 holds the clip in place.
    const float rate = std::fabs(pitch_);
    // Done before the main clip is checked, so one-shots run out even when it is paused or
    // stopped.
    for (Voice& v : oneShots_)
        v.remaining -= dt * rate;
    std::erase_if(oneShots_, [](const Voice& v) { return v.remaining <= 0.0f; });
    if (!playing_ || paused_)
        return;
    float step = dt;
    if (delay_ > 0.0f) {
        // The delay uses up real time, not scaled by pitch, and the clip gets the rest of the
        // step: dt 0.2 with a delay of 0.05 at pitch 2 moves time_ by 0.3.
        const float waited = std::min(delay_, step);
        delay_ -= waited;
        step -= waited;
    }
    time_ += step * rate;
    if (clip_.length <= 0.0f)
        return;
    if (time_ >= clip_.length) {
        if (loop_) {
            // Keeps the overshoot so that loops do not drift: 2.3 in a clip of 2 seconds goes on
            // at 0.3.
            time_ = std::fmod(time_, clip_.length);
        } else {
            playing_ = false;
            time_ = 0.0f;
        }
    }
}

void AudioSource::OnEnable() {
    Register(true);
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable() {
    // Enabling the source again does not resume the old sound: it starts from the beginning with
    // playOnAwake, or stays silent.
    Stop();
    Register(false);
}

void AudioSource::OnDestroy() {
    Register(false);
}

}  // namespace sk

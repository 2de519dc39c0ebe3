#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/media/AudioClip.h"

namespace sk {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// One start of a sound, kept so that tests (and a future mixer) can see what played.
struct AudioPlayRecord {
    std::string clip;
    float volume = 1.0f;  // the source's volume times the one-shot scale
    float pitch = 1.0f;
    bool oneShot = false;
    double time = 0.0;  // the world's unscaled time
};

// A sound emitter that keeps its playback state: Play runs the clip from the
// start and, unless it loops, stops it once its known length has played (at
// the pitch's rate; audio ignores the time scale). PlayOneShot layers a clip
// over the main one and is recorded. Disabling the source stops it; with
// playOnAwake it starts each time it is enabled.
class AudioSource : public Behaviour {
public:
    static constexpr std::size_t kMaxPlayLog = 64;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }

    void Play();
    // Starts the main clip after `delay` seconds.
    void PlayDelayed(float delay);
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip plays (not paused), or a one-shot of known length still sounds.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return time_; }
    void SetTime(float seconds);

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [-3, 3]
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0 flat, 1 fully 3D
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore) { ignoreListenerVolume_ = ignore; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level) { dopplerLevel_ = level; }

    // What a listener at `listenerPosition` hears of the main clip, 0 to 1:
    // volume, mute, the listener's volume and the distance rolloff blended by
    // spatialBlend.
    float AudibleVolume(const Vector3& listenerPosition) const;

    // Starts, newest last, at most kMaxPlayLog of them.
    const std::vector<AudioPlayRecord>& playLog() const { return playLog_; }
    int CountPlays(std::string_view clipName) const;
    void ClearPlayLog() { playLog_.clear(); }

    // Plays `clip` once at a point on a temporary object that goes away after it.
    static void PlayClipAtPoint(const AudioClip& clip, const Vector3& position,
                                float volume = 1.0f);

    // Advances playback by `dt` real seconds (the world calls it each frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        AudioClip clip;
        float remaining = 0.0f;
    };
    void Record(const AudioClip& clip, float volume, bool oneShot);
    void Register(bool on);

    AudioClip clip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    std::vector<Voice> oneShots_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    int priority_ = 128;
    float dopplerLevel_ = 1.0f;
    std::vector<AudioPlayRecord> playLog_;
    bool registered_ = false;
};

}  // namespace sk

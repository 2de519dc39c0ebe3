#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/media/VideoClip.h"

namespace sk {

enum class VideoSource { VideoClip = 0, Url = 1 };

// Plays a clip or a url by the clock: time advances while playing (real
// seconds times the playback speed); at the end of a clip of known length it
// loops or stops, raising loopPointReached either way. A url plays with an
// unknown length unless one is given.
class VideoPlayer : public Behaviour {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    VideoSource source() const { return source_; }
    void SetSource(VideoSource source) { source_ = source; }
    const VideoClip& clip() const { return clip_; }
    // Also selects the clip source; a new clip stops the current playback.
    void SetClip(VideoClip clip);
    const std::string& url() const { return url_; }
    // Also selects the url source; `length` in seconds when known.
    void SetUrl(std::string url, double length = 0.0);

    void Play();
    void Pause();
    void Stop();
    void Prepare() { prepared_ = hasContent(); }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isPrepared() const { return prepared_; }
    double time() const { return time_; }
    void SetTime(double seconds);
    // Seconds of the selected content (0 when unknown).
    double length() const;
    long long frame() const;
    bool isLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float playbackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float speed);  // not below 0

    Event<VideoPlayer&> started;
    Event<VideoPlayer&> loopPointReached;

    // Advances by `dt` real seconds (the world calls it each frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool hasContent() const { return source_ == VideoSource::Url ? !url_.empty() : bool(clip_); }
    void Register(bool on);

    VideoSource source_ = VideoSource::VideoClip;
    VideoClip clip_;
    std::string url_;
    double urlLength_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool prepared_ = false;
    double time_ = 0.0;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float playbackSpeed_ = 1.0f;
    bool registered_ = false;
};

}  // namespace sk

/*
 * Runs a playback clock for a clip or url. Play() sets the state, Advance() moves time_ while
 * playing and not paused, and the length of the selected source decides whether there is an end to
 * reach. Events are raised after the state is settled, so a listener sees the new one. OnDisable
 * stops the player, so playback does not survive a disable.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/media/MediaSystem.h"

namespace sk {

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other),
      source_(other.source_),
      clip_(other.clip_),
      url_(other.url_),
      urlLength_(other.urlLength_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      playbackSpeed_(other.playbackSpeed_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Register(bool on) {
    MediaSystem::Of(world()).SetListed(*this, registered_, on);
}

void VideoPlayer::SetClip(VideoClip clip) {
    // Clips compare by name alone: the same name with a new length keeps playing and just takes
    // the new length.
    if (!(clip == clip_))
        Stop();
    clip_ = std::move(clip);
    source_ = VideoSource::VideoClip;
}

void VideoPlayer::SetUrl(std::string url, double length) {
    if (url != url_)
        Stop();
    url_ = std::move(url);
    urlLength_ = std::max(0.0, length);
    source_ = VideoSource::Url;
}

double VideoPlayer::length() const {
    return source_ == VideoSource::Url ? urlLength_ : std::max(0.0, clip_.length);
}

long long VideoPlayer::frame() const {
    // Urls, and clips without a positive rate, count 30 frames a second. At 24 a second, 1.5
    // seconds is frame 36.
    const double rate =
        source_ == VideoSource::VideoClip && clip_.frameRate > 0 ? clip_.frameRate : 30.0;
    return static_cast<long long>(std::floor(time_ * rate));
}

void VideoPlayer::Play() {
    if (!hasContent()) {
        world().log().Warning("VideoPlayer: nothing to play (no clip or url)");
        return;
    }
    // False when resuming from a pause, so `started` is not raised again.
    const bool fresh = !playing_;
    playing_ = true;
    paused_ = false;
    prepared_ = true;
    if (fresh)
        started.Invoke(*this);
}

void VideoPlayer::Pause() {
    if (playing_)
        paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    prepared_ = false;
    time_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    time_ = std::max(0.0, seconds);
    const double len = length();
    // An unknown length sets no upper limit.
    if (len > 0.0)
        time_ = std::min(time_, len);
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
    playbackSpeed_ = std::max(0.0f, speed);
}

void VideoPlayer::Advance(float dt) {
    if (!isPlaying() || dt <= 0.0f)
        return;
    time_ += static_cast<double>(dt) * playbackSpeed_;
    const double len = length();
    if (len <= 0.0 || time_ < len)
        return;
    if (loop_) {
        // Keeps the overshoot: with length 10, a time of 11.5 becomes 1.5. A step across several
        // lengths still raises the event once.
        time_ = std::fmod(time_, len);
    } else {
        time_ = 0.0;
        playing_ = false;
    }
    loopPointReached.Invoke(*this);
}

void VideoPlayer::OnEnable() {
    Register(true);
    if (playOnAwake_ && hasContent())
        Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    Register(false);
}

void VideoPlayer::OnDestroy() {
    Register(false);
}

}  // namespace sk

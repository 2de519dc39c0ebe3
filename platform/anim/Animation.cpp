/*
 * Keeps named clips and tracks playback by name: `playing_` with `time_`, and `fadingOut_` with
 * `fadeLeft_` during a cross-fade. Enabling registers the component with the AnimatorSystem, and
 * Advance then moves the time on. Disabling stops playback and unregisters it.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/engine/GameObject.h"

namespace sk {

// Playback state and `registered_` are left at their defaults, so a copy starts stopped and
// registers itself when enabled.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      clips_(other.clips_),
      defaultClip_(other.defaultClip_),
      playAutomatically_(other.playAutomatically_),
      speed_(other.speed_) {}

Animation::~Animation() = default;

void Animation::Register(bool on) {
    // Keeps Add and Remove paired: OnDestroy after OnDisable does not remove twice.
    if (on == registered_)
        return;
    registered_ = on;
    if (on) {
        world().Service<AnimatorSystem>().Add(*this);
    } else {
        world().Service<AnimatorSystem>().Remove(*this);
    }
}

void Animation::AddClip(AnimationClip clip, std::string name) {
    if (name.empty())
        name = clip.name;
    if (name.empty())
        return;
    // Replacing keeps the entry's place, and a clip playing under this name goes on with the new
    // data at its current time.
    for (Named& n : clips_) {
        if (n.name == name) {
            n.clip = std::move(clip);
            return;
        }
    }
    clips_.push_back(Named{std::move(name), std::move(clip)});
}

void Animation::RemoveClip(std::string_view name) {
    if (playing_ == name)
        Stop();
    std::erase_if(clips_, [&](const Named& n) { return n.name == name; });
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const Named& n : clips_) {
        if (n.name == name)
            return &n.clip;
    }
    return nullptr;
}

void Animation::SetClip(AnimationClip clip) {
    // The name is read before the clip is moved away on the next line.
    defaultClip_ = clip.name;
    AddClip(std::move(clip));
}

bool Animation::Play() {
    return defaultClip_.empty() ? false : Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    if (GetClip(name) == nullptr) {
        world().log().Warning("Animation on \"" + gameObject().name() + "\": no clip named '" +
                              std::string(name) + "'");
        return false;
    }
    // Replaying the current clip keeps its time, but any running fade ends below.
    if (playing_ != name) {
        playing_ = std::string(name);
        time_ = 0.0f;
    }
    fadingOut_.clear();
    fadeLeft_ = 0.0f;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    // Copied because Play overwrites `playing_`.
    const std::string previous = playing_;
    if (!Play(name))
        return;
    if (!previous.empty() && previous != name && fadeLength > 0.0f) {
        fadingOut_ = previous;
        fadeLeft_ = fadeLength;
    }
}

void Animation::Stop() {
    playing_.clear();
    fadingOut_.clear();
    fadeLeft_ = 0.0f;
    time_ = 0.0f;
}

void Animation::Stop(std::string_view name) {
    if (fadingOut_ == name) {
        fadingOut_.clear();
        fadeLeft_ = 0.0f;
    }
    if (playing_ == name) {
        playing_.clear();
        time_ = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    return !name.empty() && (playing_ == name || fadingOut_ == name);
}

void Animation::Advance(float dt) {
    if (dt <= 0.0f)
        return;
    if (!fadingOut_.empty()) {
        // Fades count plain seconds; `speed_` affects only the clip time.
        fadeLeft_ -= dt;
        if (fadeLeft_ <= 0.0f)
            fadingOut_.clear();
    }
    const AnimationClip* clip = GetClip(playing_);
    if (clip == nullptr)
        return;
    time_ += dt * speed_;
    const float length = clip->timingLength();
    if (time_ < length)
        return;
    if (clip->loop) {
        // Keeps the overshoot: at length 2.0, a time of 2.3 continues at 0.3.
        time_ = std::fmod(time_, length);
    } else {
        playing_.clear();
        time_ = 0.0f;
    }
}

void Animation::OnEnable() {
    Register(true);
    // A clip started before enabling is not replaced by the default one.
    if (playAutomatically_ && !defaultClip_.empty() && playing_.empty())
        Play();
}

void Animation::OnDisable() {
    // Clears `playing_`, so enabling again can autoplay from the beginning.
    Stop();
    Register(false);
}

void Animation::OnDestroy() {
    Register(false);
}

}  // namespace sk

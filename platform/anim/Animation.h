#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Behaviour.h"

namespace sk {

// Clip-by-clip playback without a state machine: named clips, one playing at
// a time (a cross-fade keeps the old one sounding until the fade ends). A clip
// that does not loop stops at its end. Clip events are not fired here; use
// an Animator for them.
class Animation : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(AnimationClip clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    const AnimationClip* GetClip(std::string_view name) const;
    // The default clip: played by Play() and, with playAutomatically, on enable.
    const std::string& clip() const { return defaultClip_; }
    void SetClip(AnimationClip clip);
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Starts the clip from its beginning (keeps its time when it already
    // plays); false and a warning for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(std::string_view name) const;
    // The clip started last ("" when none plays).
    const std::string& playingClip() const { return playing_; }
    // Seconds into the playing clip.
    float time() const { return time_; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Advances by `dt` seconds (the world calls it each frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Named {
        std::string name;
        AnimationClip clip;
    };
    void Register(bool on);

    std::vector<Named> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    std::string playing_;
    float time_ = 0.0f;
    std::string fadingOut_;
    float fadeLeft_ = 0.0f;
    float speed_ = 1.0f;
    bool registered_ = false;
};

}  // namespace sk

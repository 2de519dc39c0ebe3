#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tween.h"

namespace sk {

// A full-screen fade played around a respawn: to kDarkAlpha over kFadeIn,
// held, then back to clear over kFadeOut while the panel goes at once.
class RespawnFadePanel : public MonoBehaviour {
public:
    static constexpr float kDarkAlpha = 0.75f;
    static constexpr float kFadeIn = 0.6f;
    static constexpr float kHold = 0.9f;
    static constexpr float kFadeOut = 0.3f;

    Handle<Image> fadeImg;
    Tween fadeTween;

    void Play();

private:
    Routine FadeRoutine();
};

}  // namespace sk

/*
 * Runs the respawn fade as a coroutine that darkens the image, waits, then starts clearing it and
 * switches the panel off.
 */
#include "hud/window/RespawnFadePanel.h"

#include "platform/ui/Tweens.h"

namespace sk {

void RespawnFadePanel::Play() {
    // FadeRoutine ends by deactivating this object, so each play has to activate it again.
    gameObject().SetActive(true);
    StartCoroutine(FadeRoutine());
}

Routine RespawnFadePanel::FadeRoutine() {
    if (fadeTween.IsActive())
        fadeTween.Complete();
    if (Image* image = fadeImg.Get())
        fadeTween = Tweens::Fade(*image, kDarkAlpha, kFadeIn);
    // The wait starts together with the fade-in, so of its 0.9 s the first 0.6 s go to darkening
    // and 0.3 s stay at full dark.
    co_await WaitForSeconds{kHold};
    if (Image* image = fadeImg.Get())
        fadeTween = Tweens::Fade(*image, 0.0f, kFadeOut);
    gameObject().SetActive(false);
}

}  // namespace sk

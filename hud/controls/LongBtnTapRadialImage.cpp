/*
 * Passes hold progress straight to a radial image's fill, emptying it at start; without an image
 * it does nothing.
 */
#include "hud/controls/LongBtnTapRadialImage.h"

namespace sk {

void LongBtnTapRadialImage::Start() {
    SetProgress(0.0f);
}

void LongBtnTapRadialImage::SetProgress(float progress) {
    if (Image* image = img.Get())
        image->SetFillAmount(progress);
}

}  // namespace sk

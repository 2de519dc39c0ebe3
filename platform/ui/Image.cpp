/*
 * Keeps the fill amount in range and sizes the widget to its sprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace sk {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because std::clamp would let it through; 1.7 becomes 1.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !sprite_) {
        return;
    }
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_.size);
}

}  // namespace sk

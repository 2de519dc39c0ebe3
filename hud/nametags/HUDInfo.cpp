#include "hud/nametags/HUDInfo.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sk {

void HUDInfo::SetHealthBar(float value, float max) {
    RawImage* fill = armorCountImage.Get();
    RectTransform* rect = fill != nullptr ? fill->rectTransform() : nullptr;
    // A car without a maximum (or a bad value) leaves the bar as it is.
    if (rect == nullptr || !(max > 0.0f) || !std::isfinite(value))
        return;
    const float f = value / max;
    const float w = rect->rect().width;
    rect->SetAnchoredPosition(Vector2(-w + f * w, rect->anchoredPosition().y));
    fill->SetColor(f < 0.25f ? kLow : f < 0.5f ? kHalf : kHigh);
}

void HUDInfo::SetVisible(bool visible) {
    gameObject().SetActive(visible);
}

void HUDInfo::SetName(const std::string& name) {
    if (Text* label = item_name.Get())
        label->SetText(name);
}

}  // namespace sk

#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace sk {

// The small health widget a car carries: its name and a bar whose fill
// slides out by the share lost, red under a quarter, orange under a half.
class HUDInfo : public MonoBehaviour {
public:
    static constexpr Color kLow{0.9f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kHalf{0.9f, 0.6f, 0.0f, 1.0f};
    static constexpr Color kHigh{0.1f, 0.9f, 0.0f, 1.0f};

    Handle<Text> item_name;
    Handle<RawImage> armorCountImage;

    void SetHealthBar(float value, float max);
    void SetVisible(bool visible);
    void SetName(const std::string& name);
};

}  // namespace sk

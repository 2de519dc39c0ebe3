#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

// The player's level and the share of it gained, redrawn whenever the
// experience changes. A level whose threshold is 0 shows an empty line.
class PlayerLevelWidget : public MonoBehaviour {
public:
    Handle<RectTransform> progressLine;
    Handle<Text> playerLevelLabel;

    void Start() override;
    void OnDestroy() override;
    void Refresh();
};

}  // namespace sk

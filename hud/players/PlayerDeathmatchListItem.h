#pragma once

#include <string_view>

#include "core/catalogue/PlayerBadge.h"
#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// One row of the deathmatch scoreboard.
class PlayerDeathmatchListItem : public MonoBehaviour {
public:
    Handle<Text> playerName;  // shows rich text: the name itself is neutralised
    Handle<Text> score;
    Color highlightColor{0.93f, 0.55f, 0.16f, 0.95f};

    void SetName(std::string_view name);
    void SetNameWithBadge(std::string_view name, std::string_view badge);
    void SetNameWithBadgeId(std::string_view name, PlayerBadge badge);
    void SetScore(int value);
    // Ours: the image behind the name takes the highlight colour.
    void SetHighlighted(bool ours);

private:
    void ShowName(std::string_view tag, std::string_view name);
};

}  // namespace sk

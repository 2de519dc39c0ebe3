#pragma once

#include <string>
#include <string_view>

#include "core/catalogue/PlayerBadge.h"
#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sk {

// One player's row in the players list: badge and name, score, and a report
// button on every row but our own.
class PlayersRowItem : public MonoBehaviour {
public:
    Handle<Text> playerName;  // shows rich text: the name itself is neutralised
    Handle<Text> score;
    Color highlightColor{0.93f, 0.55f, 0.16f, 0.95f};
    Handle<Button> reportButton;
    std::string playerId;
    std::string playerNickname;

    void Awake() override;

    void SetPlayer(std::string id, bool ours);
    void SetName(std::string_view name, std::string_view badge);
    void SetNameWithBadgeId(std::string_view name, PlayerBadge badge);
    void SetScore(int value);
    void Highlight();
    void OnReportClick();

private:
    void ShowName(std::string_view tag, std::string_view name);
};

}  // namespace sk

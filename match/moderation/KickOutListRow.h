#pragma once

#include <string>
#include <string_view>

#include "core/catalogue/PlayerBadge.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sk {

class KickOutWindow;

// One row of the moderation window: a player of the room (or a banned user)
// with kick and ban buttons for administrators and mute, report and inspect
// buttons for everyone.
class KickOutListRow : public MonoBehaviour {
public:
    static constexpr const char* kBannedPrefix = "[BANNED] ";
    static constexpr const char* kUnknownPlayer = "Unknown Player";

    Handle<Text> indexText;
    Handle<Text> playerNameText;  // shows rich text: the name is neutralised
    Handle<Button> kickButton;
    Handle<Button> banButton;
    Handle<Button> muteButton;
    Handle<Button> reportButton;
    Handle<Button> inspectButton;
    int playerViewId = -1;  // the player's character; -1 on a banned-user row
    Handle<KickOutWindow> window;
    std::string userId;
    bool isMuted = false;
    std::string playerName;

    void SetIndex(int index);
    void SetPlayerName(std::string_view name);
    void SetPlayerNameWithBadge(std::string_view name, std::string_view badge);
    void SetPlayerNameWithBadgeId(std::string_view name, PlayerBadge badge);
    // Binds the buttons; kick and ban show only for an administrator.
    void Setup(KickOutWindow& owner, std::string id, bool muted, bool admin);
    void ClearButtons();
    void OpenReport();
    // A row of a banned user rather than of a player in the room.
    bool IsBannedRow() const;

private:
    void ShowName(std::string_view tag, std::string_view name);
    void Inspect();
};

}  // namespace sk

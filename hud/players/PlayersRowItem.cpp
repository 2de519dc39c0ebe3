/*
 * Fills one row of the players list and connects its report button to the report form. Awake
 * prepares the text and the button; the setters draw the values and also store the player's id and
 * plain name, which a press then hands to the form.
 */
#include "hud/players/PlayersRowItem.h"

#include <utility>

#include "core/catalogue/BadgeManager.h"
#include "hud/players/ReportPopupUI.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace sk {

void PlayersRowItem::Awake() {
    if (Text* text = playerName.Get())
        text->SetSupportRichText(true);
    if (Button* button = reportButton.Get()) {
        // The template's own listeners go; the row opens the form for its player.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { OnReportClick(); });
    }
}

void PlayersRowItem::SetPlayer(std::string id, bool ours) {
    playerId = std::move(id);
    // We cannot report ourselves, so our row hides the button. Setting it both ways lets a row be
    // given to another player.
    if (Button* button = reportButton.Get())
        button->gameObject().SetActive(!ours);
}

void PlayersRowItem::ShowName(std::string_view tag, std::string_view name) {
    // Kept without the badge tag and not neutralised, because the report form neutralises the name
    // itself when it builds its title.
    playerNickname = std::string(name);
    if (Text* text = playerName.Get())
        text->SetText(std::string(tag) + RichText::Neutralise(name));
}

void PlayersRowItem::SetName(std::string_view name, std::string_view badge) {
    ShowName(BadgeManager::GetBadgeTag(badge), name);
}

void PlayersRowItem::SetNameWithBadgeId(std::string_view name, PlayerBadge badge) {
    ShowName(BadgeManager::GetBadgeTagById(badge), name);
}

void PlayersRowItem::SetScore(int value) {
    if (Text* text = score.Get())
        text->SetText(std::to_string(value));
}

void PlayersRowItem::Highlight() {
    // The image is looked for on the row's own object; a row without one stays unhighlighted.
    if (Image* image = GetComponent<Image>())
        image->SetColor(highlightColor);
}

void PlayersRowItem::OnReportClick() {
    ReportPopupUI::OpenFor(playerId, playerNickname);
}

}  // namespace sk

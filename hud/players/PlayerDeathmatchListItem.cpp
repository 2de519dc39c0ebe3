/*
 * Fills one scoreboard row: its name text, score text and highlight colour. The three name setters
 * differ only in where the badge tag comes from, and all end in one method that joins tag and
 * name.
 */
#include "hud/players/PlayerDeathmatchListItem.h"

#include <string>

#include "core/catalogue/BadgeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace sk {

void PlayerDeathmatchListItem::ShowName(std::string_view tag, std::string_view name) {
    if (Text* text = playerName.Get()) {
        text->SetSupportRichText(true);
        // The tag goes in as it is so that its markup is rendered, while the name is neutralised
        // first so that markup typed into it is not.
        text->SetText(std::string(tag) + RichText::Neutralise(name));
    }
}

void PlayerDeathmatchListItem::SetName(std::string_view name) {
    ShowName("", name);
}

void PlayerDeathmatchListItem::SetNameWithBadge(std::string_view name, std::string_view badge) {
    ShowName(BadgeManager::GetBadgeTag(badge), name);
}

void PlayerDeathmatchListItem::SetNameWithBadgeId(std::string_view name, PlayerBadge badge) {
    ShowName(BadgeManager::GetBadgeTagById(badge), name);
}

void PlayerDeathmatchListItem::SetScore(int value) {
    if (Text* text = score.Get())
        text->SetText(std::to_string(value));
}

void PlayerDeathmatchListItem::SetHighlighted(bool ours) {
    const Text* text = playerName.Get();
    Transform* parent = text != nullptr ? text->transform().parent() : nullptr;
    Image* image = parent != nullptr ? parent->GetComponent<Image>() : nullptr;
    // Passing false leaves the colour as it is; it does not restore an earlier one.
    if (ours && image != nullptr)
        image->SetColor(highlightColor);
}

}  // namespace sk

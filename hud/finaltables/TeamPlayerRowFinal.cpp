/*
 * Writes one player's figures into the texts of a table row and can mark the row as the local
 * player's. Each setter replaces one element and is independent of the others, so their order
 * doesn't matter.
 */
#include "hud/finaltables/TeamPlayerRowFinal.h"

#include "menus/common/MenuUi.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sk {

void TeamPlayerRowFinal::SetName(const std::string& name) {
    menu_ui::SetText(playerName, RichText::Neutralise(name));
}

void TeamPlayerRowFinal::SetKills(int value) {
    menu_ui::SetText(kills, std::to_string(value));
}

void TeamPlayerRowFinal::SetAssists(int value) {
    menu_ui::SetText(killAssists, std::to_string(value));
}

void TeamPlayerRowFinal::SetDeaths(int value) {
    menu_ui::SetText(deaths, std::to_string(value));
}

void TeamPlayerRowFinal::SetScore(int value) {
    menu_ui::SetText(score, std::to_string(value));
}

void TeamPlayerRowFinal::SetIcon(const Sprite& icon) {
    if (Image* image = playerIcon.Get())
        image->SetSprite(icon);
}

void TeamPlayerRowFinal::HighlightOwnRow() {
    if (Image* image = background.Get())
        image->SetColor(highlightColor);
    // Pointers let the loop visit the handles without copying them. An unset text is passed over
    // and the rest still turn bold.
    for (const Handle<Text>* text : {&playerName, &kills, &killAssists, &score, &deaths}) {
        if (Text* t = text->Get())
            t->SetFontStyle(FontStyle::Bold);
    }
}

}  // namespace sk

/*
 * Fills the labels of one row; a label that is not set is skipped, and markup in the name is
 * neutralised before it reaches the rich text.
 */
#include "hud/teams/TeamJoiningPlayerRow.h"

#include <string>

#include "platform/ui/RichText.h"

namespace sk {

void TeamJoiningPlayerRow::SetName(std::string_view name) {
    if (Text* text = playerName.Get())
        text->SetText(RichText::Neutralise(name));
}

void TeamJoiningPlayerRow::SetFrags(int frags) {
    if (Text* text = fragsCount.Get())
        text->SetText(std::to_string(frags));
}

}  // namespace sk

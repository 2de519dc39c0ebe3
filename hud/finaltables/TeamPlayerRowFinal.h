#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace sk {

// One player's row of a final table: name, kills, assists, deaths, score and
// icon; the local player's row is highlighted.
class TeamPlayerRowFinal : public MonoBehaviour {
public:
    Handle<Image> playerIcon;
    Handle<Text> playerName;
    Handle<Text> kills;
    Handle<Text> killAssists;
    Handle<Text> deaths;
    Handle<Text> score;
    Handle<Image> background;
    Color highlightColor{1.0f, 0.8f, 0.2f, 0.85f};

    // A player's name, shown as written (no rich text of it is read).
    void SetName(const std::string& name);
    void SetKills(int value);
    void SetAssists(int value);
    void SetDeaths(int value);
    void SetScore(int value);
    void SetIcon(const Sprite& icon);
    // The background in the highlight colour, the texts bold.
    void HighlightOwnRow();
};

}  // namespace sk

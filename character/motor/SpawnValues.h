#pragma once

#include <cstddef>
#include <string>

#include "core/catalogue/TeamID.h"
#include "platform/net/Value.h"

namespace sk {

// The fourteen networked instantiation values of a player's character: the
// in-match controller writes them when it spawns our character, every copy
// reads them back. Team and texture index are ints, the rest texts.
struct SpawnValues {
    static constexpr std::size_t kName = 0;
    static constexpr std::size_t kTeam = 1;
    static constexpr std::size_t kHat = 2;
    static constexpr std::size_t kEyes = 3;
    static constexpr std::size_t kSmile = 4;
    static constexpr std::size_t kShoes = 5;
    static constexpr std::size_t kSuit = 6;
    static constexpr std::size_t kPack = 7;
    static constexpr std::size_t kTail = 8;
    static constexpr std::size_t kEarring = 9;
    static constexpr std::size_t kTextureIndex = 10;
    static constexpr std::size_t kWeaponSkin = 11;
    static constexpr std::size_t kCharacterId = 12;
    static constexpr std::size_t kBadge = 13;
    static constexpr std::size_t kCount = 14;

    // The local player's values in the current world: the nickname, `team`,
    // the outfit, the skin texture index and weapon skin of the selected
    // character, its id, and the local badge's member name ("none" without
    // the badge service).
    static ValueArray Collect(TeamID team, const std::string& characterId);

    // The local nickname: the settings store's (which picks a default for an
    // empty one), else the stored "PlayerName", else "Player".
    static std::string LocalPlayerName();
    // The selected character id ("SelectedPlayer").
    static std::string SelectedCharacterId();

    // Value `index` as text: a text as it is, a number in decimal, empty when
    // absent or of another kind.
    static std::string TextAt(const ValueArray& data, std::size_t index);
};

}  // namespace sk

#pragma once

#include <string_view>

namespace sk {

class ShopItem;

// Whether the player owns a piece that the loadout or a saved outfit names,
// so that neither can put on something that was never bought. The empty id
// (no piece, or the default character) needs no owning.
class ItemOwnership {
public:
    // The character template's own item with this id, or nullptr.
    static ShopItem* FindCharacter(std::string_view id);
    // A wearable item with this id under any character template, or nullptr.
    static ShopItem* FindClothing(std::string_view id);

    static bool IsCharacterOwned(std::string_view id);
    static bool IsClothingOwned(std::string_view id);

private:
    // Without a catalogue entry: bought on this device or in the purchase store.
    static bool OwnedWithoutItem(std::string_view id);
};

}  // namespace sk

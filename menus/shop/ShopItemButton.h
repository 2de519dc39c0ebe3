#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sk {

class ShopItem;

// One button of the shop's list: the item's icon, its place in the list and,
// while the player's level is below the item's, the lock with that level.
class ShopItemButton : public MonoBehaviour {
public:
    Handle<Image> icon;
    Handle<Image> lockImg;
    Handle<Text> openeingLevelText;
    Handle<Text> indexLabel;

    // The lock reads the level alone: an owned item still shows it.
    void Fill(const ShopItem& item, int index);

    // The player's level (1 without a catalogue).
    static int PlayerLevel();
};

}  // namespace sk

#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Sprite.h"

namespace sk {

// The catalogue entry of a purchasable template: id, price and the rules that
// decide whether the player owns it or may buy it yet.
class ShopItem : public MonoBehaviour {
public:
    Sprite icon;
    std::string id;  // unique within its kind
    int price = 0;
    bool isFreeGood = false;
    int openingLevel = 0;  // player level from which it can be bought
    int experience = 0;    // granted with the purchase
    float scaleForShop = 1.0f;
    bool isHiddenItem = false;

    // The preference that marks the item owned on this device.
    std::string OwnedKey() const { return id + "_"; }

    // Free, bought on this device, or in the purchase store's set (which also
    // marks it on this device).
    bool IsOwned() const;
    // Writes the owned mark; owning also records the purchase in the store.
    void SetOwned(bool owned) const;
    // Not yet buyable at the player's level (never for an owned item; always
    // without a catalogue).
    bool IsLockedByLevel() const;
    // Shows or hides the item's object; worn pieces override it.
    virtual void SetShown(bool shown);
};

}  // namespace sk

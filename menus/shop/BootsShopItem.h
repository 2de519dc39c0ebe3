#pragma once

#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace sk {

// A pair of shoes made of two models, worn and taken off as one.
class BootsShopItem : public ShopItem {
public:
    Handle<GameObject> rightShoe;

    void SetShown(bool shown) override;
};

}  // namespace sk

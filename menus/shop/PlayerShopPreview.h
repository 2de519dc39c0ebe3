#pragma once

#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class PlayerClothingManager;

// Marks a character shown in the menu and the shop: its clothing manager,
// taken from the same object at creation.
class PlayerShopPreview : public MonoBehaviour {
public:
    Handle<PlayerClothingManager> playerClothingManager;

    void Awake() override;
    // Whether the character's own item is owned.
    bool IsOwned() const;
};

}  // namespace sk

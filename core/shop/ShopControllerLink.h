#pragma once

#include "platform/engine/Handle.h"

namespace sk {

class World;
class MonoBehaviour;
class ShopItem;

// What the saved outfits need from the character shop's controller, whose
// class lives in the menus: a way to reach it while it exists. Per world; the
// controller connects itself when it is created and disconnects when destroyed.
// It receives two messages by name, neither of which requires a receiver:
// "ReplaceMenuPlayer" with the new character's item (a ShopItem*), and
// "ApplySavedOutfitToPreview" with no arguments.
class ShopControllerLink {
public:
    explicit ShopControllerLink(World& world);
    static ShopControllerLink& Of(World& world);
    // The current world's link.
    static ShopControllerLink& Current();

    void Connect(MonoBehaviour& controller);
    // Only when `controller` is the connected one.
    void Disconnect(const MonoBehaviour& controller);
    bool connected() const { return static_cast<bool>(controller_); }
    MonoBehaviour* controller() const { return controller_.Get(); }

    void ReplaceMenuPlayer(ShopItem& character) const;
    void ApplySavedOutfitToPreview() const;

private:
    Handle<MonoBehaviour> controller_;
};

}  // namespace sk

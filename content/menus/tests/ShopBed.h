#pragma once

#include <string>
#include <vector>

#include "core/shop/tests/ShopTestBed.h"
#include "menus/shop/ProductMode.h"
#include "menus/shop/ShopController.h"

namespace sk {
class AccountInfoScreen;
class FreeMoneyScreen;
class ShopScreen;
}  // namespace sk

namespace sk::testing {

// One device signed in to an embedded cloud with the game's catalogue,
// characters, weapons, vehicles and props, the long-lived stores, and the
// menu scene as the game builds it, shop, free coins and account included.
class ShopBed : public shoptest::ShopTestBed {
protected:
    ShopBed();
    // Lets the cloud calls still on their way answer before the world goes.
    void TearDown() override;

    // Builds the menu and steps until the main menu has shown the menu character.
    void OpenMenu();

    ShopController& shop();
    ShopScreen& shopScreen();
    FreeMoneyScreen& freeMoney();
    AccountInfoScreen& account();

    // Opens the shop from the main menu by its button.
    void OpenShop();
    void Mode(ProductMode mode);
    // The ids listed now, in list order.
    std::vector<std::string> Listed();
    ShopItem* ListedItem(const std::string& id);
    void Select(const std::string& id);

    // Whether the object is active in the hierarchy (false when missing).
    static bool Shown(const GameObject* object);
    static bool Shown(const Component* component);
    std::string Text(const Handle<sk::Text>& text);

    int Balance();
    void SetBalance(int coins);
    // Presses a button the way the player does: a click at its centre.
    bool Click(GameObject& widget);
    static GameObject* Child(GameObject& root, const std::string& name);

    std::string playerId;
};

}  // namespace sk::testing

#pragma once

namespace sk {

class Canvas;
class GameObject;
class ScreenManager;

// The shop's widget trees (the shop screen with its category tabs, list,
// price and buttons, the weapon and creature panels and the not-enough-coins
// panel; a list button; the free-coins screen with its coin; the account
// screen) and the 3D set of the menu character and the stands.
class ShopTemplates {
public:
    static constexpr const char* kShopScreen = "ShopScreen";
    static constexpr const char* kItemButton = "ShopItemButton";
    static constexpr const char* kFreeMoneyScreen = "FreeMoneyScreen";
    static constexpr const char* kCoin = "Coin";
    static constexpr const char* kAccountScreen = "AccountInfoScreen";

    static void BuildShopScreen(GameObject& root);
    static void BuildItemButton(GameObject& root);
    static void BuildFreeMoneyScreen(GameObject& root);
    static void BuildCoin(GameObject& root);
    static void BuildAccountScreen(GameObject& root);
    static void Register();

    // Puts the three screens on `canvas` (hidden) into the manager's slots,
    // and makes the shop's controller, the coin burst and the 3D set.
    static void AddTo(ScreenManager& manager, Canvas& canvas);
};

}  // namespace sk

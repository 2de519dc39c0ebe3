/*
 * Connects showing and hiding the screen to the camera and the shop controller. OnShow places the
 * camera and then opens the shop; OnHide releases the camera and then closes it. Both skip the
 * shop when no controller exists.
 */
#include "menus/shop/ShopScreen.h"

#include "menus/common/MenuUi.h"
#include "menus/shop/ShopController.h"
#include "platform/media/Camera.h"

namespace sk {

void ShopScreen::DeclareMessages(MessageTable& t) {
    // The handler is inherited from BaseScreen; it is registered here with this screen's own
    // button messages.
    t.Add("OnBackButtonClick", &ShopScreen::OnBackButtonClick);
    t.Add("OnPromocodesBtn", &ShopScreen::OnPromocodesBtn);
    t.Add("OnFreeCoinsBtn", &ShopScreen::OnFreeCoinsBtn);
}

void ShopScreen::Start() {
    menu_ui::MoveMainCameraTo(CameraPosForThisScreen);
}

void ShopScreen::OnShow() {
    BaseScreen::OnShow();
    menu_ui::MoveMainCameraTo(CameraPosForThisScreen);
    // `true` keeps the world pose while parenting, so the camera does not jump; OnHide detaches it
    // again.
    if (Camera* camera = Camera::main(); camera != nullptr && CameraPosForThisScreen)
        camera->transform().SetParent(CameraPosForThisScreen.Get(), true);
    if (ShopController* shop = (*ShopController::instance).Get())
        shop->OnShopOpened();
}

void ShopScreen::OnHide() {
    BaseScreen::OnHide();
    menu_ui::DetachMainCamera();
    if (ShopController* shop = (*ShopController::instance).Get())
        shop->OnShopClosed();
}

void ShopScreen::OnPromocodesBtn() {
    menu_ui::OpenScreen(&ScreenManager::PromocodesScreen);
}

void ShopScreen::OnFreeCoinsBtn() {
    menu_ui::OpenScreen(&ScreenManager::freeMoneyScreen);
}

}  // namespace sk

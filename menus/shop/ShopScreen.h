#pragma once

#include "core/screens/BaseScreen.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"

namespace sk {

// The shop's screen: showing it opens the shop (the camera on the shop's
// pose, the list rebuilt, the saved outfit on the menu character), hiding it
// closes the shop.
class ShopScreen : public BaseScreen {
public:
    Handle<Transform> CameraPosForThisScreen;

    static void DeclareMessages(MessageTable& t);

    void Start() override;
    void OnShow() override;
    void OnHide() override;

    void OnPromocodesBtn();
    // The free-coins screen, reached from the shop.
    void OnFreeCoinsBtn();
};

}  // namespace sk

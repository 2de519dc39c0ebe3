/*
 * Registers the OK handler by name; the handler switches off the panel's own object.
 */
#include "menus/shop/NotEnoughMoneyPanel.h"

#include "platform/engine/GameObject.h"

namespace sk {

void NotEnoughMoneyPanel::DeclareMessages(MessageTable& t) {
    t.Add("OnOkClick", &NotEnoughMoneyPanel::OnOkClick);
}

void NotEnoughMoneyPanel::OnOkClick() {
    gameObject().SetActive(false);
}

}  // namespace sk

/*
 * Lets a widget event grant coins, adding the amount it passes to LocalStore.
 */
#include "menus/shop/FreeMoney.h"

#include "core/catalogue/LocalStore.h"

namespace sk {

void FreeMoney::DeclareMessages(MessageTable& t) {
    t.Add("Get", &FreeMoney::Get);
}

void FreeMoney::Get(int mod) {
    LocalStore::AddCoins(mod);
}

}  // namespace sk

/*
 * Recolours the tabs in one pass, after checking that at least one has the requested mode, so an
 * unmatched mode changes no colour.
 */
#include "menus/shop/ShopTabs.h"

#include <algorithm>

namespace sk {

void ShopTabs::Show(ProductMode mode) {
    if (std::none_of(tabs.begin(), tabs.end(), [&](const Tab& tab) { return tab.mode == mode; }))
        return;
    for (const Tab& tab : tabs)
        if (Graphic* background = tab.background.Get())
            background->SetColor(tab.mode == mode ? current : plain);
}

}  // namespace sk

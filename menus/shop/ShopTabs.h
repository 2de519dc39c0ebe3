#pragma once

#include <vector>

#include "menus/shop/ProductMode.h"
#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Graphic.h"

namespace sk {

// The shop's category tabs: the one of the category shown is drawn in the
// accent colour, the others plainly. A category with no tab of its own (the
// weapon skins, opened from a weapon tab) leaves the highlight where it is.
class ShopTabs : public MonoBehaviour {
public:
    struct Tab {
        ProductMode mode;
        Handle<Graphic> background;
    };

    std::vector<Tab> tabs;
    Color plain;
    Color current;

    void Show(ProductMode mode);
};

}  // namespace sk

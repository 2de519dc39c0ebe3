#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace sk {

// One tab or item button of the inventory window.
class InventaryItemButton : public MonoBehaviour {
public:
    Handle<Image> icon;
    Handle<Text> title;
    Handle<Image> lockImg;   // hidden until the item is locked
    Handle<Text> indexText;  // may be missing

    void SetIcon(const Sprite& sprite);
    void SetTitle(const std::string& text);
    void ShowLock();
    void SetIndex(int index);
};

}  // namespace sk

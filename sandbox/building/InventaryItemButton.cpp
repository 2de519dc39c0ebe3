/*
 * Fills in the parts of one inventory button; each setter resolves its handle first and does
 * nothing when that part is missing, so a template may leave some out.
 */
#include "sandbox/building/InventaryItemButton.h"

#include "platform/engine/GameObject.h"

namespace sk {

void InventaryItemButton::SetIcon(const Sprite& sprite) {
    if (Image* image = icon.Get())
        image->SetSprite(sprite);
}

void InventaryItemButton::SetTitle(const std::string& text) {
    if (Text* label = title.Get())
        label->SetText(text);
}

void InventaryItemButton::ShowLock() {
    if (Image* image = lockImg.Get())
        image->gameObject().SetActive(true);
}

void InventaryItemButton::SetIndex(int index) {
    if (Text* label = indexText.Get())
        label->SetText(std::to_string(index));
}

}  // namespace sk

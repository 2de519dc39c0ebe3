/*
 * Fills the creature panel and picks its display model by comparing object names with the item's
 * id. Awake gathers the models from the container's direct children, and ShowZombieProps then
 * switches between them.
 */
#include "menus/shop/ZombiePropsWidget.h"

#include "core/catalogue/ShopItem.h"
#include "platform/base/Format.h"

namespace sk {

void ZombiePropsWidget::Awake() {
    previewZombies.clear();
    if (Transform* container = PreviewZombiesContainer.Get()) {
        for (int i = 0; i < container->childCount(); ++i)
            previewZombies.emplace_back(&container->GetChild(i)->gameObject());
    }
}

void ZombiePropsWidget::SetVisible(bool visible) {
    // The container is switched separately, so it follows the panel even when it is not its child.
    gameObject().SetActive(visible);
    if (Transform* container = PreviewZombiesContainer.Get())
        container->gameObject().SetActive(visible);
}

void ZombiePropsWidget::ShowZombieProps(const ShopItem* item, const float* hp) {
    SetVisible(true);
    if (Text* title = zombieTitle.Get(); title != nullptr && item != nullptr)
        title->SetText(item->id);
    if (hp != nullptr) {
        if (Text* text = hpText.Get())
            text->SetText(Format::ToString(*hp));
        // Damage and range are the same fixed texts for each creature; only the health varies.
        if (Text* text = damageText.Get())
            text->SetText(kDamage);
        if (Text* text = attackRangeText.Get())
            text->SetText(kAttackRange);
    }
    if (item == nullptr || !PreviewZombiesContainer)
        return;
    for (const Handle<GameObject>& model : previewZombies) {
        // The match is exact, so an id with no model of that name hides the whole row.
        if (GameObject* object = model.Get())
            object->SetActive(object->name() == item->id);
    }
}

}  // namespace sk

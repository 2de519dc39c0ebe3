/*
 * Builds the inventory window from the catalogue and turns a tap on an item into a spawn request.
 * Start builds the tabs, a tab's click rebuilds the item list through ShowCategory, and an item's
 * click passes through OnItemClick to the local player's PlayerInventaryManager. The game mode
 * decides whether the inventory is available at all, while the arena filters single categories.
 * Tabs and items are copies of templates, tracked by handles and destroyed before a new set is
 * made.
 */
#include "sandbox/building/InventaryWidget.h"

#include <algorithm>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "match/controller/GameController.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/ui/Button.h"
#include "sandbox/building/PlayerInventaryManager.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

namespace {

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

// A copy of a button template under `parent`, shown, at scale 1.
InventaryItemButton* CopyButton(const Handle<GameObject>& original, Transform* parent) {
    // Callers must check the result: it is null without a template or parent, and also when the
    // copy carries no InventaryItemButton.
    if (!original || parent == nullptr)
        return nullptr;
    GameObject& copy = Object::Instantiate(*original, parent, false);
    copy.transform().SetLocalScale(Vector3(1, 1, 1));
    copy.SetActive(true);
    return copy.GetComponent<InventaryItemButton>();
}

Button* ButtonOf(InventaryItemButton& item) {
    return item.GetComponent<Button>();
}

// A template with a shop entry that the player does not own.
bool Locked(const InventoryObject& templateObject) {
    const ShopItem* item = templateObject.GetComponent<ShopItem>();
    // A template without a ShopItem has nothing to own and counts as unlocked.
    return item != nullptr && !item->IsOwned();
}

}  // namespace

void InventaryWidget::DeclareMessages(MessageTable& t) {
    // Invoke in OnItemClick names the method by this string, so the two must stay the same.
    t.Add("HideLoadingLock", &InventaryWidget::HideLoadingLock);
}

void InventaryWidget::Start() {
    if (!IsInventoryAllowed()) {
        SetCallButtonVisible(false);
        return;
    }
    // The tabs and the first item list are filled before the window closes, so opening it later
    // only has to activate it.
    BuildCategoryTabs();
    CloseWidget();
}

bool InventaryWidget::IsInventoryAllowed() const {
    // Without configuration data the mode is not consulted and the inventory is allowed.
    if (GameController::gameConfigData() == nullptr)
        return true;
    const GameMode mode = *MultiplayerController::gameType;
    return std::find(inventoryDisabledModes.begin(), inventoryDisabledModes.end(), mode) ==
           inventoryDisabledModes.end();
}

bool InventaryWidget::CategoryAllowed(InventoryCategoryType type) {
    const ArenaScript* arena = (*ArenaScript::instance).Get();
    return arena == nullptr || arena->IsInventoryCategoryAllowed(type);
}

void InventaryWidget::SetCallButtonVisible(bool visible) {
    // The window follows the call button here, in both directions; SetOnFootVisible changes the
    // button alone.
    const bool shown = visible && IsInventoryAllowed();
    Show(mainCallBtn, shown);
    Show(window, shown);
}

void InventaryWidget::SetOnFootVisible(bool visible) {
    Show(mainCallBtn, visible && IsInventoryAllowed());
}

void InventaryWidget::ToggleWindow() {
    if (!IsInventoryAllowed())
        return;
    if (GameObject* target = window.Get())
        target->SetActive(!target->activeSelf());
}

void InventaryWidget::CloseWidget() {
    Show(window, false);
}

void InventaryWidget::BuildCategoryTabs() {
    const DataModel* model = (*DataModel::instance).Get();
    if (model == nullptr)
        return;
    // The old tabs go first, or a second call would add another row beside them.
    for (const Handle<InventaryItemButton>& tab : tabButtons_) {
        if (InventaryItemButton* button = tab.Get())
            Object::Destroy(&button->gameObject());
    }
    tabButtons_.clear();
    // An index into the whole catalogue, not into tabButtons_: if category 0 is barred, the first
    // tab opens category 1.
    std::optional<std::size_t> firstAllowed;
    for (std::size_t i = 0; i < model->InventoryCategories.size(); ++i) {
        const InventoryCategory& category = model->InventoryCategories[i];
        if (!CategoryAllowed(category.categoryType))
            continue;
        // Set before the copy is made, so the category still opens if its tab cannot be created.
        if (!firstAllowed)
            firstAllowed = i;
        InventaryItemButton* tab = CopyButton(tabButtonTemplate, categoriesTabsContainer.Get());
        if (tab == nullptr)
            continue;
        tab->SetIcon(category.icon);
        tab->SetTitle(category.name);
        if (Button* button = ButtonOf(*tab))
            button->onClick.AddListener(*this, [this, i] { ShowCategory(i); });
        tabButtons_.emplace_back(tab);
    }
    // The first tab the room allows opens; with none allowed the list stays empty.
    if (firstAllowed)
        ShowCategory(*firstAllowed);
    else
        ClearItems();
}

void InventaryWidget::ClearItems() {
    for (const Handle<InventaryItemButton>& item : itemButtons) {
        if (InventaryItemButton* button = item.Get()) {
            // Listeners go before the object does, so an old button can no longer spawn anything
            // even if it outlives the Destroy call for a while.
            if (Button* control = ButtonOf(*button))
                control->onClick.RemoveAllListeners();
            Object::Destroy(&button->gameObject());
        }
    }
    itemButtons.clear();
}

void InventaryWidget::ShowCategory(std::size_t index) {
    // Clearing comes before the checks, so a missing model or an index out of range leaves an
    // empty list, not the previous category's items.
    ClearItems();
    const DataModel* model = (*DataModel::instance).Get();
    if (model == nullptr || index >= model->InventoryCategories.size())
        return;
    // Numbers start at 1 and advance only for buttons made: with the second of three entries
    // barred, the others show 1 and 2.
    int counter = 1;
    for (const Handle<InventoryObject>& entry : model->InventoryCategories[index].items) {
        InventoryObject* templateObject = entry.Get();
        if (templateObject == nullptr || !CategoryAllowed(templateObject->categoryType))
            continue;
        InventaryItemButton* item = CopyButton(itemButtonTemplate, itemsContainer.Get());
        if (item == nullptr)
            continue;
        item->SetIcon(templateObject->GetIcon());
        item->SetTitle(templateObject->gameObject().name());
        item->SetIndex(counter);
        if (Locked(*templateObject))
            item->ShowLock();
        // The listener keeps a handle, not a pointer. If the template is gone when the tap comes,
        // OnItemClick gets null and returns.
        Handle<InventoryObject> target(templateObject);
        if (Button* button = ButtonOf(*item))
            button->onClick.AddListener(*this, [this, target] { OnItemClick(target.Get()); });
        itemButtons.emplace_back(item);
        ++counter;
    }
}

void InventaryWidget::OnItemClick(InventoryObject* templateObject) {
    // Mode and ownership are checked again at the tap, because the lock image only shows how
    // things stood when the list was built.
    if (templateObject == nullptr || !IsInventoryAllowed() || Locked(*templateObject))
        return;
    const GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours != nullptr) {
        if (PlayerInventaryManager* manager = ours->GetComponent<PlayerInventaryManager>())
            manager->SpawnFromInventory(templateObject);
    }
    // Raised whether or not a player was found to spawn for, and lowered by the timed call below:
    // after 3 seconds for pets, 0.9 otherwise.
    Show(loadingLockPanel, true);
    if (templateObject->categoryType == InventoryCategoryType::Pets) {
        Invoke("HideLoadingLock", kPetLoadingLockSeconds);
        CloseWidget();
    } else {
        Invoke("HideLoadingLock", kLoadingLockSeconds);
    }
}

void InventaryWidget::HideLoadingLock() {
    Show(loadingLockPanel, false);
}

}  // namespace sk

#pragma once

#include <cstddef>
#include <vector>

#include "match/rooms/GameMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "sandbox/building/InventaryItemButton.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

class InventoryObject;
struct InventoryCategory;

// The inventory window of the match screen: a call button, one tab per
// catalogue category the room allows, and one numbered button per template
// of the open tab, locked when the player does not own it. A tap places the
// template through the local player's held-prop manager behind a short
// loading lock.
class InventaryWidget : public MonoBehaviour {
public:
    static constexpr float kLoadingLockSeconds = 0.9f;
    static constexpr float kPetLoadingLockSeconds = 3.0f;

    Handle<Transform> categoriesTabsContainer;
    Handle<Transform> itemsContainer;
    // Hidden objects copied for each tab and item; each carries an
    // InventaryItemButton and a Button.
    Handle<GameObject> tabButtonTemplate;
    Handle<GameObject> itemButtonTemplate;
    Handle<GameObject> window;
    Handle<GameObject> mainCallBtn;
    Handle<GameObject> loadingLockPanel;
    std::vector<GameMode> inventoryDisabledModes{GameMode::Duels, GameMode::BattleRoyalePvP,
                                                 GameMode::BattleRoyaleTeams};
    std::vector<Handle<InventaryItemButton>> itemButtons;

    static void DeclareMessages(MessageTable& t);

    void Start() override;

    bool IsInventoryAllowed() const;
    void SetCallButtonVisible(bool visible);
    void SetOnFootVisible(bool visible);
    void ToggleWindow();
    void CloseWidget();
    void BuildCategoryTabs();
    // Shows the items of the catalogue's category at `index`.
    void ShowCategory(std::size_t index);
    void OnItemClick(InventoryObject* templateObject);
    void HideLoadingLock();

    // The tabs built, in order (tests).
    const std::vector<Handle<InventaryItemButton>>& tabButtons() const { return tabButtons_; }

private:
    void ClearItems();
    static bool CategoryAllowed(InventoryCategoryType type);

    std::vector<Handle<InventaryItemButton>> tabButtons_;
};

}  // namespace sk

#pragma once

#include <string>
#include <vector>

#include "core/catalogue/ShopItem.h"
#include "menus/shop/GunPropsWidget.h"
#include "menus/shop/PlayerShopPreview.h"
#include "menus/shop/PlayerTextureWidget.h"
#include "menus/shop/ProductMode.h"
#include "menus/shop/ShopTabs.h"
#include "menus/shop/ZombiePropsWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

class PlayerWeaponManager;
struct GunInfo;

// The shop of the menu scene: the category shown, its list of item buttons
// (which items are listed, locked and owned), the selection that dresses or
// replaces the menu character or puts a vehicle, creature or bodyguard on its
// stand, buying with coins and equipping (the selection keys the match reads
// when it spawns the player). It also keeps the menu character itself.
class ShopController : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "ShopController";
    static constexpr float kCameraMoveTime = 0.4f;
    static constexpr const char* kPreviewLayer = "Vehicles";

    static WorldStatic<Handle<ShopController>> instance;

    ProductMode currentMode = ProductMode::WeaponsCat1;
    // ---- set in the scene ----
    Handle<Transform> scrollViewContent;
    Handle<ShopTabs> tabs;  // the category tabs, highlighting the one shown
    Handle<GameObject> shopItemButtonTemplate;
    std::vector<Handle<Button>> shopItemButtons;
    Handle<PlayerShopPreview> playerShopPreview;
    Handle<Button> BuyButton;
    Handle<Button> ApplyButton;
    Handle<ShopItem> selectedItem;
    Handle<Text> BalanceLabel;
    Handle<Text> PriceLabel;
    Handle<Text> ApplyBtnLabel;
    Handle<GameObject> NotEnoughMoneyPanel;
    Handle<Transform> menuPlayerPivot;
    Handle<Transform> shopCarPivot;
    Handle<Transform> shopBogyguardPivot;
    Handle<Transform> shopPetPivot;
    Handle<GameObject> vehiclePreview;
    Handle<Transform> mainCamPosForGuardMode;
    Handle<Transform> mainCamPosForVehicleMode;
    Handle<Transform> mainCamPosForGeneralMode;
    Handle<GameObject> carsCamera;
    Handle<GunPropsWidget> gunPropsWidget;
    Handle<ZombiePropsWidget> zombiePropsWidget;
    Handle<PlayerTextureWidget> playerTextureWidget;
    std::vector<Handle<ShopItem>> listedItems;
    Handle<GameObject> bodyguardPreview;
    Handle<Button> weaponSkinsButton;
    std::string selectedWeaponId;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- the lists ----
    void OnBtnChangeMode(int mode);
    void OpenWeaponSkins();
    void SelectItem(ShopItem* item);
    void RebuildItemList();
    void MoveCameraForMode();
    bool IsItemVisible(const ShopItem* item) const;
    bool HasSkinsForWeapon(const std::string& weaponId) const;
    void OnShopOpened();
    void OnShopClosed();
    void RefreshBalanceAndButtons();
    void OnBalanceChanged(int balance);

    // ---- buying and equipping ----
    void OmBuyBtnClick();
    void OmApplyBtnClick();
    void EquipSelected();

    // ---- previews ----
    void SpawnMenuPlayer();
    void ReplaceMenuPlayer(const ShopItem& newPlayer);
    // The outfit manager's message (nothing for a missing item).
    void ReplaceMenuPlayerMessage(ShopItem* newPlayer);
    void ApplySavedOutfitToPreview();
    void ClearVehiclePreview();
    void ClearBodyguardPreview();
    Routine SpawnVehiclePreview(Handle<ShopItem> item);
    Routine SpawnCreaturePreview(Handle<ShopItem> item, InventoryCategoryType category);
    Routine SpawnBodyguardPreview(Handle<ShopItem> item);

    // The menu character's object, or nullptr.
    GameObject* MenuPlayer() const;
    // The menu character's weapon manager, or nullptr.
    PlayerWeaponManager* MenuWeapons() const;

private:
    void FillListedItems();
    void AddListed(ShopItem* item, bool warnWhenMissing);
    void ShowGunPropsOf(const GunInfo* info);
    void HideGunProps();
    void HideCreatureProps();
    void SetButtons(bool buy, bool apply);
    void SetApplyLabel(const ShopItem& item);
    void WearOnMenuPlayer(const ShopItem& item);
    // A local copy of `original` staged inactive, so nothing of it wakes
    // before its behaviour is switched off.
    GameObject& StageCopy(const GameObject& original, const Transform* pose);
    // The character template for the id (the networked one the match spawns,
    // else the catalogue's), or nullptr.
    GameObject* CharacterTemplate(const std::string& id) const;
    GameObject& MakeMenuPlayer(GameObject& characterTemplate, const ShopItem* catalogueItem);
    void Place(GameObject& copy, Transform* pivot) const;

    Handle<GameObject> staging_;
    bool subscribed_ = false;
};

}  // namespace sk

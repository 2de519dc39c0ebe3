/*
 * Drives the shop screen: a category becomes a list of items, the list becomes buttons, and a
 * pressed button previews its item and decides between Buy and Apply. These steps share
 * currentMode, listedItems, selectedItem and selectedWeaponId. FillListedItems, SelectItem,
 * SetApplyLabel and EquipSelected all switch on currentMode, so it must be set before a list is
 * built or an item is selected. Buying goes through LocalStore, after which EquipSelected stores
 * the choice in the preferences and has the cloud loadout saved.
 */
#include "menus/shop/ShopController.h"

#include <algorithm>

#include "character/clothing/PlayerClothingManager.h"
#include "character/weapons/BaseWeaponScript.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ExperienceEvents.h"
#include "core/catalogue/LocalStore.h"
#include "core/catalogue/ShopItem.h"
#include "core/catalogue/WeaponSkin.h"
#include "core/localization/LocalizationManager.h"
#include "core/services/AnalyticsEvents.h"
#include "core/session/GameSession.h"
#include "core/session/StorageController.h"
#include "core/shop/CloudLoadoutSave.h"
#include "core/shop/CloudShopSave.h"
#include "core/shop/ShopControllerLink.h"
#include "menus/shop/GunPropsWidget.h"
#include "menus/shop/PlayerShopPreview.h"
#include "menus/shop/PlayerTextureWidget.h"
#include "menus/shop/ShopItemButton.h"
#include "menus/shop/ZombiePropsWidget.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/Camera.h"
#include "platform/ui/Tweens.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

WorldStatic<Handle<ShopController>> ShopController::instance;

namespace {

// Fixed label texts: kEquipped marks a selected item that is already the saved one, kApplied
// follows a press that has just stored it.
const char* const kEquipped = "Equipped";
const char* const kApplied = "Applied";

// May return null when there is no catalogue; the callers here test for it and then list or show
// nothing from it.
DataModel* Catalogue() {
    return (*DataModel::instance).Get();
}

// Switches the button's whole object, so a hidden button takes no space or press; an unset handle
// is ignored.
void Show(const Handle<Button>& button, bool shown) {
    if (Button* b = button.Get())
        b->gameObject().SetActive(shown);
}

// The item of an inventory object: on the object or one of its children.
ShopItem* InventoryItemOf(const InventoryObject& object) {
    // The object's own item is preferred; the search of the children also takes in inactive ones.
    if (ShopItem* own = object.GetComponent<ShopItem>())
        return own;
    return object.GetComponentInChildren<ShopItem>(true);
}

}  // namespace

// The strings are the names a sender uses, so a method can be renamed as long as its string stays.
// "ReplaceMenuPlayer" leads to ReplaceMenuPlayerMessage, not to the method that takes an item.
void ShopController::DeclareMessages(MessageTable& t) {
    t.Add("OnBtnChangeMode", &ShopController::OnBtnChangeMode);
    t.Add("OpenWeaponSkins", &ShopController::OpenWeaponSkins);
    t.Add("OmBuyBtnClick", &ShopController::OmBuyBtnClick);
    t.Add("OmApplyBtnClick", &ShopController::OmApplyBtnClick);
    t.Add("SpawnMenuPlayer", &ShopController::SpawnMenuPlayer);
    t.Add("ApplySavedOutfitToPreview", &ShopController::ApplySavedOutfitToPreview);
    t.Add("RefreshBalanceAndButtons", &ShopController::RefreshBalanceAndButtons);
    t.Add("ReplaceMenuPlayer", &ShopController::ReplaceMenuPlayerMessage);
}

// ------------------------------------------------------------------ lifecycle

void ShopController::Awake() {
    *instance = this;
    ShopControllerLink::Current().Connect(*this);
    GameObject& staging = GameObject::Create("ShopPreviewStaging");
    // Switched off before anything can be put under it, so whatever is parented here stays
    // inactive in the hierarchy.
    staging.SetActive(false);
    staging.transform().SetParent(&transform(), false);
    staging_ = &staging;
}

// Subscribes to the store and, if a list already exists, selects its first item. Buttons are
// hidden first because SelectItem turns on the right one, and with an empty list neither may show.
void ShopController::Start() {
    LocalStore::CurrencyBalanceChanged.Subscribe(*this, [this](int b) { OnBalanceChanged(b); });
    LocalStore::ShopRefreshRequested.Subscribe(*this, [this] { RefreshBalanceAndButtons(); });
    // Tells OnDestroy that there is something to unsubscribe; an object destroyed before Start has
    // run has no subscriptions.
    subscribed_ = true;
    currentMode = ProductMode::WeaponsCat1;
    SetButtons(false, false);
    if (!listedItems.empty())
        SelectItem(listedItems.front().Get());
}

void ShopController::OnDestroy() {
    if (subscribed_) {
        LocalStore::CurrencyBalanceChanged.UnsubscribeAll(*this);
        LocalStore::ShopRefreshRequested.UnsubscribeAll(*this);
    }
    ShopControllerLink::Current().Disconnect(*this);
    // Cleared only if it still points here: another controller may have put itself in place since,
    // and its entry must survive.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

// ------------------------------------------------------------------ the lists

bool ShopController::IsItemVisible(const ShopItem* item) const {
    // A null item counts as not visible and is logged; AddListed relies on this for its warning.
    if (item == nullptr) {
        Debug::LogWarning("ShopController: Попытка проверить null ShopItem");
        return false;
    }
    // Ordinary items are visible at once. A hidden item needs one of two things: its id among the
    // session's secretItems, or being owned already. With neither it is logged and left out of the
    // list.
    if (!item->isHiddenItem)
        return true;
    if (const GameSession* session = GameSession::GetInstance()) {
        const auto& secret = session->secretItems;
        if (std::find(secret.begin(), secret.end(), item->id) != secret.end())
            return true;
    }
    if (item->IsOwned())
        return true;
    Debug::Log("[Shop] Скрыт предмет: " + item->gameObject().name() + " (ID: " + item->id +
               ") - Закрыт и не куплен.");
    return false;
}

// True as soon as one skin in the catalogue names this weapon id. Empty entries and entries
// without a WeaponSkin are passed over, and a catalogue without a skin list gives false.
bool ShopController::HasSkinsForWeapon(const std::string& weaponId) const {
    const DataModel* catalogue = Catalogue();
    if (catalogue == nullptr || !catalogue->WeaponSkins)
        return false;
    for (const Handle<GameObject>& entry : *catalogue->WeaponSkins) {
        const GameObject* skin = entry.Get();
        const WeaponSkin* component = skin != nullptr ? skin->GetComponent<WeaponSkin>() : nullptr;
        if (component != nullptr && component->weaponId == weaponId)
            return true;
    }
    return false;
}

// Appends the item if IsItemVisible accepts it. For a null item IsItemVisible is called just to
// log its warning, and only when the caller asks: template lists are expected to carry items,
// while weapons, clothes, skins and inventory objects without one are skipped silently.
void ShopController::AddListed(ShopItem* item, bool warnWhenMissing) {
    if (item == nullptr) {
        if (warnWhenMissing)
            IsItemVisible(nullptr);
        return;
    }
    if (IsItemVisible(item))
        listedItems.emplace_back(item);
}

// Appends the items of currentMode to listedItems without clearing it, so RebuildItemList empties
// the list first. Clothes come from the previewed character, first-category weapons from the menu
// character's weapon manager, and the rest from the catalogue; a missing source leaves the list
// empty.
void ShopController::FillListedItems() {
    DataModel* catalogue = Catalogue();
    // Stays null when no character is previewed or it has no clothing manager; the clothing
    // categories then list nothing.
    PlayerClothingManager* clothing = nullptr;
    if (PlayerShopPreview* preview = playerShopPreview.Get())
        clothing = preview->playerClothingManager.Get();
    auto addAll = [this](const std::vector<ShopItem*>& items) {
        for (ShopItem* item : items)
            AddListed(item, false);
    };
    auto addTemplates = [this](const TemplateList& list) {
        for (const Handle<GameObject>& entry : list)
            AddListed(ShopItemOf(entry.Get()), true);
    };
    auto addInventory = [&](InventoryCategoryType type) {
        const InventoryCategory* category =
            catalogue != nullptr ? catalogue->GetInventoryCategory(type) : nullptr;
        if (category == nullptr)
            return;
        for (const Handle<InventoryObject>& object : category->items) {
            if (const InventoryObject* o = object.Get())
                AddListed(InventoryItemOf(*o), false);
        }
    };
    switch (currentMode) {
        case ProductMode::WeaponsCat1:
            // These weapons are taken from the character's own set, unlike the second category,
            // which walks the catalogue's weapons.
            if (PlayerWeaponManager* weapons = MenuWeapons()) {
                for (const Handle<BaseWeaponScript>& handle : weapons->GetAllWeapons()) {
                    BaseWeaponScript* weapon = handle.Get();
                    if (weapon == nullptr || weapon->weaponMenuCategory != WeaponMenuCategory::Cat1)
                        continue;
                    GunInfo* info = weapon->GetGunInfo();
                    if (info == nullptr)
                        continue;
                    // The catalogue's entry carries the price and the flags; the
                    // weapon's own item only its id.
                    ShopItem* item =
                        catalogue != nullptr
                            ? ShopItemOf(catalogue->GetWeaponTemplate(weapon->GetWeaponId()))
                            : nullptr;
                    // The weapon's own item is the fallback when there is no catalogue or it has
                    // no item for this weapon; if that is missing too, the weapon is skipped.
                    AddListed(item != nullptr ? item : info->myShopItem.Get(), false);
                }
            }
            break;
        case ProductMode::WeaponsCat2:
            if (catalogue != nullptr) {
                for (const Handle<GameObject>& entry : catalogue->Weapons) {
                    const GameObject* weapon = entry.Get();
                    const BaseWeaponScript* script =
                        weapon != nullptr ? weapon->GetComponent<BaseWeaponScript>() : nullptr;
                    if (script != nullptr && script->weaponMenuCategory == WeaponMenuCategory::Cat2)
                        AddListed(ShopItemOf(weapon), false);
                }
            }
            break;
        case ProductMode::Players:
            if (catalogue != nullptr)
                addTemplates(catalogue->Players);
            break;
        case ProductMode::Vehicles:
            if (catalogue != nullptr)
                addTemplates(catalogue->Vehicles);
            break;
        case ProductMode::Bodyguards:
            if (catalogue != nullptr)
                addTemplates(catalogue->Bodyguards);
            break;
        case ProductMode::Pets:
            addInventory(InventoryCategoryType::Pets);
            break;
        case ProductMode::OtherVehicles:
            addInventory(InventoryCategoryType::OtherVehicles);
            break;
        case ProductMode::Horses:
            addInventory(InventoryCategoryType::Horses);
            break;
        case ProductMode::Hats:
            if (clothing)
                addAll(clothing->GetHats());
            break;
        case ProductMode::Shoes:
            if (clothing)
                addAll(clothing->GetShoes());
            break;
        case ProductMode::Eyes:
            if (clothing)
                addAll(clothing->GetEyes());
            break;
        case ProductMode::Smiles:
            if (clothing)
                addAll(clothing->GetBeaks());
            break;
        case ProductMode::Packs:
            if (clothing)
                addAll(clothing->GetPacks());
            break;
        case ProductMode::Suits:
            if (clothing)
                addAll(clothing->GetSuits());
            break;
        case ProductMode::Tails:
            if (clothing)
                addAll(clothing->GetTails());
            break;
        case ProductMode::Earrings:
            if (clothing)
                addAll(clothing->GetEarrings());
            break;
        case ProductMode::WeaponSkin:
            if (catalogue != nullptr && catalogue->WeaponSkins) {
                for (const Handle<GameObject>& entry : *catalogue->WeaponSkins) {
                    const GameObject* skin = entry.Get();
                    const WeaponSkin* component =
                        skin != nullptr ? skin->GetComponent<WeaponSkin>() : nullptr;
                    // Skins are listed for one weapon only. selectedWeaponId is set when a weapon
                    // is selected, so this mode needs a weapon selected beforehand.
                    if (component != nullptr && component->weaponId == selectedWeaponId)
                        AddListed(ShopItemOf(skin), false);
                }
            }
            break;
        case ProductMode::WeaponCases:
            break;  // weapon cases sell nothing
    }
}

// Replaces the buttons and the list with those of currentMode. It selects nothing: both action
// buttons end up hidden until SelectItem runs, and selectedItem is left as it was.
void ShopController::RebuildItemList() {
    for (const Handle<Button>& button : shopItemButtons) {
        if (Button* b = button.Get())
            Object::Destroy(&b->gameObject());
    }
    shopItemButtons.clear();
    // Only the handles go; the items belong to the catalogue or the character and are not
    // destroyed with the buttons.
    listedItems.clear();
    FillListedItems();
    // Puts the first listed weapon on the panel before anything is selected; OnBtnChangeMode
    // afterwards switches to the weapon in hand.
    if (IsWeaponMode(currentMode) && !listedItems.empty()) {
        if (const DataModel* catalogue = Catalogue())
            ShowGunPropsOf(catalogue->GetGunInfo(listedItems.front()->id));
    }
    if (listedItems.empty()) {
        Debug::Log(std::string("No items found for mode: ") + ProductModeName(currentMode));
        SetButtons(false, false);
        HideCreatureProps();
        return;
    }
    const GameObject* buttonTemplate = shopItemButtonTemplate.Get();
    // Without a button template the list is still filled, but no buttons are made.
    for (std::size_t i = 0; i < listedItems.size() && buttonTemplate != nullptr; ++i) {
        // The click handler holds a handle, not a pointer, because the item can disappear with its
        // character while the button is still there; SelectItem ignores the null it then gets.
        Handle<ShopItem> item = listedItems[i];
        GameObject& copy = Object::Instantiate(*buttonTemplate, scrollViewContent.Get());
        // The copy is switched on explicitly, so the template itself can be kept inactive in the
        // scene.
        copy.SetActive(true);
        copy.transform().SetLocalScale(Vector3(1, 1, 1));
        Button* button = copy.GetComponent<Button>();
        if (button != nullptr)
            button->onClick.AddListener(*this, [this, item] { SelectItem(item.Get()); });
        if (ShopItemButton* fill = copy.GetComponent<ShopItemButton>())
            fill->Fill(*item, static_cast<int>(i) + 1);
        shopItemButtons.emplace_back(button);
    }
    SetButtons(false, false);
    if (Text* label = BalanceLabel.Get())
        label->SetText(std::to_string(LocalStore::GetBalance()));
}

// Previews the item for currentMode, clears what other categories left on screen, then sets the
// price, the buttons and the camera. A null item or the one already selected changes nothing
// further, which is why OnBtnChangeMode resets selectedItem before it selects again.
void ShopController::SelectItem(ShopItem* item) {
    // Ends a preview coroutine still running for an earlier choice, so that it cannot finish over
    // the new one.
    StopAllCoroutines();
    if (item == nullptr || item == selectedItem.Get())
        return;
    selectedItem = item;
    // A handle is kept alongside the pointer because the steps below, and the coroutines that run
    // on after this call, may outlive the item.
    const Handle<ShopItem> chosen(item);
    switch (currentMode) {
        case ProductMode::WeaponsCat1:
        case ProductMode::WeaponsCat2: {
            // Remembered beyond this selection: the skin list, the skin label and the saving of a
            // skin all use this id once selectedItem has become a skin.
            selectedWeaponId = item->id;
            if (PlayerWeaponManager* weapons = MenuWeapons()) {
                // The weapon must be switched before the skin is applied, since ApplySkin goes to
                // CurrentWeapon and would otherwise dress the previous one. No saved skin means
                // none is applied.
                weapons->SelectWeaponById(item->id);
                const std::string skin = StorageController::GetWeaponSkin(item->id);
                if (BaseWeaponScript* weapon = weapons->CurrentWeapon(); weapon && !skin.empty())
                    weapon->ApplySkin(skin);
            }
            if (item->GetComponent<BaseWeaponScript>() != nullptr) {
                if (const DataModel* catalogue = Catalogue())
                    ShowGunPropsOf(catalogue->GetGunInfo(item->id));
            }
            // OnBtnChangeMode shows this button for any weapon category; here it is narrowed to
            // weapons that do have skins.
            Show(weaponSkinsButton, HasSkinsForWeapon(item->id));
            break;
        }
        case ProductMode::Players:
            ReplaceMenuPlayer(*item);
            if (PlayerTextureWidget* widget = playerTextureWidget.Get())
                widget->SetPreviewModel(MenuPlayer());
            break;
        case ProductMode::WeaponSkin:
            if (PlayerWeaponManager* weapons = MenuWeapons()) {
                if (BaseWeaponScript* weapon = weapons->CurrentWeapon()) {
                    // The skin is only tried on here; EquipSelected is what stores it for the
                    // weapon.
                    weapon->ApplySkin(item->id);
                    const GunInfo* info = weapon->GetGunInfo();
                    if (GunPropsWidget* widget = gunPropsWidget.Get(); widget && info)
                        widget->ShowGunPreview(item->id, *info);
                }
            }
            break;
        case ProductMode::Vehicles:
        case ProductMode::OtherVehicles:
            // Gets the handle rather than the pointer, as the coroutine may resume after the item
            // is gone.
            StartCoroutine(SpawnVehiclePreview(chosen));
            break;
        case ProductMode::Pets:
            StartCoroutine(SpawnCreaturePreview(chosen, InventoryCategoryType::Pets));
            break;
        case ProductMode::Horses:
            StartCoroutine(SpawnCreaturePreview(chosen, InventoryCategoryType::Horses));
            break;
        case ProductMode::Bodyguards:
            StartCoroutine(SpawnBodyguardPreview(chosen));
            break;
        case ProductMode::WeaponCases:
            break;
        // Covers the worn pieces: hats, shoes, eyes, smiles, packs, suits, tails and earrings.
        default:
            WearOnMenuPlayer(*item);
            break;
    }
    // The selection may have replaced the character that carried the item.
    item = chosen.Get();
    if (item == nullptr)
        return;
    // Each of the three checks leaves alone the preview that belongs to the current category and
    // removes it in the others. A pet, for instance, keeps the stand and the creature panel but
    // clears a bodyguard.
    if (!IsStandMode(currentMode))
        ClearVehiclePreview();
    if (currentMode != ProductMode::Bodyguards)
        ClearBodyguardPreview();
    if (!IsCreatureMode(currentMode))
        HideCreatureProps();
    if (Text* price = PriceLabel.Get())
        price->SetText(std::to_string(item->price));
    if (item->IsOwned()) {
        SetButtons(false, true);
        SetApplyLabel(*item);
    } else {
        SetButtons(true, false);
    }
    // Comes last because the level lock overrides ownership: a locked item shows neither button,
    // whichever one was just turned on.
    if (item->IsLockedByLevel())
        SetButtons(false, false);
    MoveCameraForMode();
}

// Hats, shoes, eyes and weapon skins are compared with the saved id; the other categories get the
// localized "apply" text without a comparison. With hat "a" saved, selecting "a" reads "Equipped"
// and selecting "b" reads the apply text.
void ShopController::SetApplyLabel(const ShopItem& item) {
    std::string saved;
    bool compare = true;
    switch (currentMode) {
        case ProductMode::Hats:
            saved = StorageController::GetHat();
            break;
        case ProductMode::Shoes:
            saved = StorageController::GetShoes();
            break;
        case ProductMode::Eyes:
            saved = StorageController::GetEyes();
            break;
        case ProductMode::WeaponSkin:
            // The saved skin is looked up by the weapon, so the same skin list can give different
            // answers for different weapons.
            saved = StorageController::GetWeaponSkin(selectedWeaponId);
            break;
        default:
            compare = false;
            break;
    }
    const bool equipped = compare && saved == item.id;
    if (Text* label = ApplyBtnLabel.Get())
        label->SetText(equipped ? std::string(kEquipped) : LocalizationManager::GetText("apply"));
}

void ShopController::MoveCameraForMode() {
    // Points at one of the scene's handles, with the general pose as the default. If the chosen
    // one is unset or there is no main camera, the camera stays where it is.
    const Handle<Transform>* pose = &mainCamPosForGeneralMode;
    if (IsStandMode(currentMode))
        pose = &mainCamPosForVehicleMode;
    else if (currentMode == ProductMode::Bodyguards)
        pose = &mainCamPosForGuardMode;
    const Transform* target = pose->Get();
    Camera* camera = Camera::main();
    if (target == nullptr || camera == nullptr)
        return;
    // The rotation jumps at once; only the position glides. A move still running is killed first,
    // or two tweens would pull the camera towards different targets.
    camera->transform().SetRotation(target->rotation());
    Tweens::Kill(camera->transform());
    Tweens::Move(camera->transform(), target->position(), kCameraMoveTime);
}

// Opens a category from a tab number. A number without a category, such as 12, is logged and
// leaves the shop as it was. Otherwise the order matters: the mode first, then the list, then the
// previews, and last the panels that depend on both.
void ShopController::OnBtnChangeMode(int mode) {
    const std::optional<ProductMode> chosen = ProductModeFromInt(mode);
    if (!chosen) {
        Debug::LogWarning("ShopController: no shop category " + std::to_string(mode));
        return;
    }
    currentMode = *chosen;
    if (ShopTabs* shown = tabs.Get())
        shown->Show(currentMode);
    // Without this, SelectItem would return early if the new list starts with the item selected
    // before.
    selectedItem = nullptr;
    RebuildItemList();
    ApplySavedOutfitToPreview();
    // Must stay ahead of the SelectItem call below: for the other vehicles a later clear would
    // remove the preview that call has just started.
    if (currentMode != ProductMode::Vehicles) {
        ClearVehiclePreview();
        if (GameObject* player = MenuPlayer())
            player->SetActive(true);
        HideGunProps();
    }
    if (currentMode != ProductMode::Bodyguards)
        ClearBodyguardPreview();
    MoveCameraForMode();
    if (IsCreatureMode(currentMode))
        HideGunProps();
    else
        HideCreatureProps();
    // Stand categories select their first item right away so the stand is not left empty; in the
    // others nothing is selected until a button is pressed.
    if (IsStandMode(currentMode)) {
        if (!listedItems.empty())
            SelectItem(listedItems.front().Get());
        if (GameObject* camera = carsCamera.Get())
            camera->SetActive(true);
        HideGunProps();
    } else if (GameObject* camera = carsCamera.Get()) {
        camera->SetActive(false);
    }
    if (IsWeaponMode(currentMode)) {
        const PlayerWeaponManager* weapons = MenuWeapons();
        BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
        // The panel was hidden further up, and ShowGunPropsOf turns it on again only when there is
        // info; with no weapon in hand it stays hidden.
        ShowGunPropsOf(weapon != nullptr ? weapon->GetGunInfo() : nullptr);
    } else {
        HideGunProps();
    }
    if (PlayerTextureWidget* widget = playerTextureWidget.Get())
        widget->SetPreviewModel(currentMode == ProductMode::Players ? MenuPlayer() : nullptr);
    // Shown for the whole weapon category, before a weapon is picked; SelectItem then decides for
    // each weapon.
    Show(weaponSkinsButton, IsWeaponMode(currentMode));
}

// Switches to the skins of the weapon selected last. It does nothing if no weapon has been
// selected or the weapon has no skins, so the player is not led to an empty list.
void ShopController::OpenWeaponSkins() {
    if (selectedWeaponId.empty() || !HasSkinsForWeapon(selectedWeaponId))
        return;
    currentMode = ProductMode::WeaponSkin;
    RebuildItemList();
    if (!listedItems.empty())
        SelectItem(listedItems.front().Get());
}

// Rebuilds the list for the category that was open before, as currentMode is not reset.
void ShopController::OnShopOpened() {
    RebuildItemList();
    ApplySavedOutfitToPreview();
}

// Removes the previews and brings the character back, since it may have been hidden while
// something else was on show.
void ShopController::OnShopClosed() {
    ClearVehiclePreview();
    ClearBodyguardPreview();
    if (GameObject* player = MenuPlayer())
        player->SetActive(true);
    HideGunProps();
    HideCreatureProps();
}

// Also the handler of ShopRefreshRequested. With an owned item selected it does more than redraw:
// EquipSelected stores that item again as the choice. Without a selection only the balance
// changes.
void ShopController::RefreshBalanceAndButtons() {
    if (Text* label = BalanceLabel.Get())
        label->SetText(std::to_string(LocalStore::GetBalance()));
    const ShopItem* item = selectedItem.Get();
    if (item == nullptr)
        return;
    if (item->IsOwned()) {
        SetButtons(false, true);
        EquipSelected();
    } else {
        SetButtons(true, false);
    }
}

// Uses the number carried by the event instead of asking the store again, and leaves the buttons
// and the selection alone.
void ShopController::OnBalanceChanged(int balance) {
    if (Text* label = BalanceLabel.Get())
        label->SetText(std::to_string(balance));
}

// ------------------------------------------------------------------ buying and equipping

void ShopController::OmBuyBtnClick() {
    ShopItem* item = selectedItem.Get();
    if (item == nullptr)
        return;
    // A second press on an item already owned (or one the level still locks)
    // must neither take the coins again nor grant anything.
    if (item->IsOwned()) {
        EquipSelected();
        SetButtons(false, true);
        return;
    }
    if (item->IsLockedByLevel()) {
        Debug::LogWarning("[Shop] locked by level: " + item->id);
        return;
    }
    // Copied before the purchase, so the record, the experience and the report that follow do not
    // go back to the item.
    const std::string id = item->id;
    const int experience = item->experience;
    // Everything below depends on the purchase having succeeded; on failure nothing is recorded,
    // equipped or rewarded, and the panel is shown if it is set.
    if (!LocalStore::TryBuyItem(*item)) {
        Debug::Log("not enough coins");
        if (GameObject* panel = NotEnoughMoneyPanel.Get())
            panel->SetActive(true);
        return;
    }
    if (CloudShopSave* purchases = (*CloudShopSave::instance).Get())
        purchases->AddPurchase(id);
    if (CloudLoadoutSave* loadout = (*CloudLoadoutSave::instance).Get())
        loadout->SaveLoadout();
    // Equipping follows the recorded purchase and saves the loadout a second time, now with the
    // new item chosen.
    EquipSelected();
    SetButtons(false, true);
    ExperienceEvents::AddExperience(experience);
    AnalyticsEvents::ReportPurchase(id);
}

void ShopController::OmApplyBtnClick() {
    const ShopItem* item = selectedItem.Get();
    if (item == nullptr)
        return;
    // Apply is shown for owned items only; a press that still reaches the shop
    // for another one puts nothing on.
    if (!item->IsOwned()) {
        Debug::LogWarning("[Shop] not owned: " + item->id);
        return;
    }
    EquipSelected();
}

// Stores the selected item as the choice for its category. It does not check ownership itself: the
// three methods here that call it do so first, and a new caller must do the same.
void ShopController::EquipSelected() {
    const ShopItem* item = selectedItem.Get();
    if (item == nullptr)
        return;
    const std::string id = item->id;
    switch (currentMode) {
        case ProductMode::WeaponsCat1:
        case ProductMode::WeaponsCat2: {
            // The weapon of the character shown; before it exists, of the one it will be.
            const GameObject* player = MenuPlayer();
            const ShopItem* character =
                player != nullptr ? player->GetComponent<ShopItem>() : nullptr;
            const std::string characterId =
                character != nullptr ? character->id
                                     : PlayerPrefs::GetString(StorageController::kSelectedPlayer);
            // The weapon is kept per character, under the character's id followed by the suffix.
            // Both weapon categories write the same key, so choosing in one replaces the choice
            // made in the other.
            PlayerPrefs::SetString(characterId + StorageController::kGunSuffix, id);
            if (const DataModel* catalogue = Catalogue())
                ShowGunPropsOf(catalogue->GetGunInfo(id));
            break;
        }
        case ProductMode::Players:
            // Without a storage controller the id goes straight to the preference that the weapon
            // case above falls back on.
            if (StorageController* storage = (*StorageController::instance).Get())
                storage->SetSelectedPlayer(id);
            else
                PlayerPrefs::SetString(StorageController::kSelectedPlayer, id);
            break;
        case ProductMode::Hats:
            StorageController::SetHat(id);
            break;
        case ProductMode::Shoes:
            StorageController::SetShoes(id);
            break;
        case ProductMode::Eyes:
            StorageController::SetEyes(id);
            break;
        case ProductMode::Smiles:
            StorageController::SetSmile(id);
            break;
        case ProductMode::Vehicles:
            StorageController::SetVehicle(id);
            break;
        case ProductMode::Pets:
            StorageController::SetPet(id);
            break;
        case ProductMode::OtherVehicles:
            StorageController::SetOtherVehicle(id);
            break;
        case ProductMode::Bodyguards:
            StorageController::SetBodyguard(id);
            break;
        case ProductMode::Horses:
            StorageController::SetHorse(id);
            break;
        case ProductMode::Packs:
            StorageController::SetPack(id);
            break;
        case ProductMode::Suits:
            StorageController::SetSuit(id);
            break;
        case ProductMode::Tails:
            StorageController::SetTail(id);
            break;
        case ProductMode::Earrings:
            StorageController::SetEarring(id);
            break;
        case ProductMode::WeaponSkin:
            // Stored under the weapon's id, so each weapon keeps its own skin.
            StorageController::SetWeaponSkin(selectedWeaponId, id);
            if (GameObject* player = MenuPlayer()) {
                if (auto* weapon = player->GetComponentInChildren<BaseWeaponScript>(true)) {
                    weapon->ApplySkin(id);
                    if (Animator* animator = weapon->animator.Get()) {
                        // The controller is held across Rebind and set again afterwards; the
                        // zero-length update then evaluates the pose at once without moving the
                        // animation on.
                        auto controller = animator->runtimeAnimatorController();
                        animator->Rebind();
                        animator->SetRuntimeAnimatorController(controller);
                        animator->Update(0.0f);
                    }
                }
            }
            break;
        case ProductMode::WeaponCases:
            break;
    }
    // SaveLoadout is given no id, so the choice has to be in storage before it is called.
    PlayerPrefs::Save();
    if (CloudLoadoutSave* loadout = (*CloudLoadoutSave::instance).Get())
        loadout->SaveLoadout();
    if (Text* label = ApplyBtnLabel.Get())
        label->SetText(kApplied);
}

// ------------------------------------------------------------------ widgets

void ShopController::ShowGunPropsOf(const GunInfo* info) {
    // Null info leaves the panel as it is, neither hidden nor cleared; callers can therefore pass
    // a failed lookup straight in.
    if (GunPropsWidget* widget = gunPropsWidget.Get(); widget != nullptr && info != nullptr)
        widget->ShowGunProps(*info);
}

void ShopController::HideGunProps() {
    if (GunPropsWidget* widget = gunPropsWidget.Get())
        widget->SetVisible(false);
}

// Hides the panel for pets and horses; it is called whenever the category is neither, and when the
// shop closes.
void ShopController::HideCreatureProps() {
    if (ZombiePropsWidget* widget = zombiePropsWidget.Get())
        widget->SetVisible(false);
}

// Sets both buttons on every call, so none is left over from the previous item. The calls here
// pass at most one true, and two false values hide both.
void ShopController::SetButtons(bool buy, bool apply) {
    Show(BuyButton, buy);
    Show(ApplyButton, apply);
}

}  // namespace sk

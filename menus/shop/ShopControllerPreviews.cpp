// The menu character and the stands of the shop: ShopController's previews.
#include <string>

#include "character/animation/BoneAdjusters.h"
#include "character/animation/CharacterAnimation.h"
#include "character/clothing/PlayerClothingManager.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/StorageController.h"
#include "menus/shop/PlayerShopPreview.h"
#include "menus/shop/PlayerTextureWidget.h"
#include "menus/shop/ShopController.h"
#include "menus/shop/ZombiePropsWidget.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

namespace {

// May be null when no catalogue exists, so callers in this file test the result before using it.
DataModel* Catalogue() {
    return (*DataModel::instance).Get();
}

// Walks the whole hierarchy depth first, so nested parts end up on the same layer as their root.
void SetLayerTree(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int c = 0; c < object.childObjectCount(); ++c)
        SetLayerTree(object.childObject(c), layer);
}

// A stand copy keeps its models, colliders and items; every script that
// would drive, network or think is removed before it wakes.
void StripBehaviour(GameObject& copy) {
    // The `true` also collects scripts on inactive objects. That matters here because the copy is
    // still under the inactive staging object.
    for (MonoBehaviour* script : copy.GetComponentsInChildren<MonoBehaviour>(true)) {
        // The item must survive: the creature and bodyguard previews read `scaleForShop` from the
        // copy after stripping it.
        if (dynamic_cast<ShopItem*>(script) != nullptr)
            continue;
        // Removal is immediate, not at the end of the frame, so the script is already gone when
        // Place moves the copy out of staging and it wakes.
        Object::DestroyImmediate(script);
    }
    // Kinematic bodies ignore gravity and forces, so the parts of the copy keep their pose on the
    // stand.
    for (Rigidbody* body : copy.GetComponentsInChildren<Rigidbody>(true))
        body->SetIsKinematic(true);
}

// The layer of the stand copies; the default layer when it has no name.
int PreviewLayer() {
    const int layer = LayerMask::NameToLayer(ShopController::kPreviewLayer);
    // An unknown layer name gives -1, which becomes layer 0 here.
    return layer >= 0 ? layer : 0;
}

// Pins a preview to its pivot again. Null is accepted because the spawn routines call this a frame
// later, when the preview may have been cleared.
void Settle(GameObject* copy) {
    if (copy == nullptr)
        return;
    if (Rigidbody* body = copy->GetComponent<Rigidbody>())
        body->SetIsKinematic(true);
    copy->transform().SetLocalPosition(Vector3());
}

}  // namespace

// The character is found through `playerShopPreview` alone, so clearing that handle is enough to
// make the shop treat the character as gone.
GameObject* ShopController::MenuPlayer() const {
    const PlayerShopPreview* preview = playerShopPreview.Get();
    return preview != nullptr ? &preview->gameObject() : nullptr;
}

PlayerWeaponManager* ShopController::MenuWeapons() const {
    const GameObject* player = MenuPlayer();
    return player != nullptr ? player->GetComponent<PlayerWeaponManager>() : nullptr;
}

// First step of each preview and of the menu character. The caller removes or disables parts of
// the returned copy and only then calls Place, which takes it out of staging. Without a pose the
// copy starts at the origin, unrotated.
GameObject& ShopController::StageCopy(const GameObject& original, const Transform* pose) {
    Transform* staging = staging_ ? &staging_->transform() : nullptr;
    const Vector3 position = pose != nullptr ? pose->position() : Vector3();
    const Quaternion rotation = pose != nullptr ? pose->rotation() : Quaternion::identity;
    GameObject& copy = Object::Instantiate(original, position, rotation, staging);
    // Sets only the copy's own flag, in case the template was saved inactive. The inactive parent
    // still keeps it asleep.
    copy.SetActive(true);  // wakes once it leaves the inactive staging object
    return copy;
}

// Leaving the staging object is what wakes the copy, so anything that must not wake has to be
// removed or disabled before this call. The scale is not touched, so callers may set it before or
// after.
void ShopController::Place(GameObject& copy, Transform* pivot) const {
    // `false` keeps the local values instead of the world pose; the next two lines then reset them
    // so the copy sits exactly on the pivot.
    copy.transform().SetParent(pivot, false);
    copy.transform().SetLocalPosition(Vector3());
    copy.transform().SetLocalRotation(Quaternion::identity);
}

GameObject* ShopController::CharacterTemplate(const std::string& id) const {
    const DataModel* catalogue = Catalogue();
    std::string wanted = id;
    // With no saved choice, the first player of the catalogue stands in. `wanted` stays empty when
    // there is no catalogue, no player in it, or no item on that first entry, and the lookup then
    // ends with nullptr.
    if (wanted.empty() && catalogue != nullptr && !catalogue->Players.empty()) {
        if (const ShopItem* first = ShopItemOf(catalogue->Players.front().Get()))
            wanted = first->id;
    }
    if (wanted.empty())
        return nullptr;
    // The networked character the match spawns carries the model and the wardrobe.
    if (GameObject* networked = world().templates().Find(wanted))
        return networked;
    return catalogue != nullptr ? catalogue->GetPlayerTemplate(wanted) : nullptr;
}

// The order matters. Everything up to Place happens while the copy is asleep under staging;
// equipping and the idle pose come after it has woken on the pivot and `playerShopPreview` points
// to it.
GameObject& ShopController::MakeMenuPlayer(GameObject& characterTemplate,
                                           const ShopItem* catalogueItem) {
    GameObject& copy = StageCopy(characterTemplate, menuPlayerPivot.Get());
    if (CharacterMotor* motor = copy.GetComponent<CharacterMotor>())
        Object::DestroyImmediate(motor);
    // The character's own item names its weapon key and its owned state.
    if (copy.GetComponent<ShopItem>() == nullptr && catalogueItem != nullptr) {
        // Only these five fields are carried over; others, such as `scaleForShop`, keep their
        // defaults. A character that already has its own item is left as it is.
        ShopItem& item = copy.AddComponent<ShopItem>();
        item.id = catalogueItem->id;
        item.price = catalogueItem->price;
        item.isFreeGood = catalogueItem->isFreeGood;
        item.openingLevel = catalogueItem->openingLevel;
        item.icon = catalogueItem->icon;
    }
    PlayerShopPreview* preview = copy.GetComponent<PlayerShopPreview>();
    if (preview == nullptr)
        preview = &copy.AddComponent<PlayerShopPreview>();
    // Its weapons are shown here only: no start weapon goes over the network.
    if (PlayerWeaponManager* weapons = copy.GetComponent<PlayerWeaponManager>())
        weapons->SetEnabled(false);
    // Switched off before the copy wakes, but the pointer is kept for the ResetToIdle call below.
    CharacterAnimation* animation = copy.GetComponent<CharacterAnimation>();
    if (animation != nullptr)
        animation->SetEnabled(false);
    // Includes bones on inactive children, so one that is shown later does not start turning.
    for (BoneRotation* bone : copy.GetComponentsInChildren<BoneRotation>(true))
        bone->SetEnabled(false);
    Place(copy, menuPlayerPivot.Get());
    playerShopPreview = preview;
    // The manager is disabled, which stops its own frame callbacks but not direct calls like this
    // one.
    if (PlayerWeaponManager* weapons = copy.GetComponent<PlayerWeaponManager>())
        weapons->EquipSavedWeapon();
    if (animation != nullptr)
        animation->ResetToIdle();
    if (PlayerTextureWidget* widget = playerTextureWidget.Get())
        widget->SetPreviewModel(&copy);
    return copy;
}

// Does nothing while a character exists, so it can be called repeatedly. Use ReplaceMenuPlayer to
// swap the character.
void ShopController::SpawnMenuPlayer() {
    if (MenuPlayer() != nullptr)
        return;
    const std::string id = PlayerPrefs::GetString(StorageController::kSelectedPlayer);
    GameObject* characterTemplate = CharacterTemplate(id);
    if (characterTemplate == nullptr)
        return;
    const DataModel* catalogue = Catalogue();
    MakeMenuPlayer(*characterTemplate,
                   catalogue != nullptr ? ShopItemOf(catalogue->GetPlayerTemplate(id)) : nullptr);
    ApplySavedOutfitToPreview();
}

// Swaps the character on the pivot. Unlike SpawnMenuPlayer it does not put on the saved clothes;
// only the saved weapon is equipped, through MakeMenuPlayer.
void ShopController::ReplaceMenuPlayer(const ShopItem& newPlayer) {
    // Copied first because `newPlayer` may be the item on the very character that is destroyed
    // below.
    const std::string id = newPlayer.id;
    if (GameObject* old = MenuPlayer()) {
        // Destroy takes effect later, so the old character is hidden now to avoid showing two at
        // once.
        old->SetActive(false);
        Object::Destroy(old);
    }
    // Cleared before the template lookup: if that fails, MenuPlayer() returns nullptr instead of
    // the character being destroyed, and a later SpawnMenuPlayer can fill the place.
    playerShopPreview = nullptr;
    GameObject* characterTemplate = CharacterTemplate(id);
    if (characterTemplate == nullptr) {
        Debug::LogWarning("ShopController: no character template " + id);
        return;
    }
    const DataModel* catalogue = Catalogue();
    MakeMenuPlayer(*characterTemplate,
                   catalogue != nullptr ? ShopItemOf(catalogue->GetPlayerTemplate(id)) : nullptr);
}

void ShopController::ReplaceMenuPlayerMessage(ShopItem* newPlayer) {
    if (newPlayer != nullptr)
        ReplaceMenuPlayer(*newPlayer);
}

// Dresses the character from the stored choices, which also replaces anything WearOnMenuPlayer had
// only tried on. The weapon comes first, so it is equipped even when there is no clothing manager.
void ShopController::ApplySavedOutfitToPreview() {
    GameObject* player = MenuPlayer();
    if (player == nullptr)
        return;
    if (PlayerWeaponManager* weapons = player->GetComponent<PlayerWeaponManager>())
        weapons->EquipSavedWeapon();
    // `playerShopPreview` is set here, since MenuPlayer() is derived from it and returned an
    // object.
    PlayerClothingManager* clothing = playerShopPreview->playerClothingManager.Get();
    if (clothing == nullptr)
        return;
    clothing->WearEyes(StorageController::GetEyes());
    clothing->WearHat(StorageController::GetHat());
    // The stored smile goes into the beak slot, matching ProductMode::Smiles in WearOnMenuPlayer.
    clothing->WearBeak(StorageController::GetSmile());
    clothing->WearShoes(StorageController::GetShoes());
    clothing->WearPack(StorageController::GetPack());
    clothing->WearSuit(StorageController::GetSuit());
    clothing->WearTail(StorageController::GetTail());
    clothing->WearEarring(StorageController::GetEarring());
}

// Tries an item on without storing it. The slot follows from `currentMode`, not from the item, so
// the mode must already be the item's category when this is called.
void ShopController::WearOnMenuPlayer(const ShopItem& item) {
    const GameObject* player = MenuPlayer();
    PlayerClothingManager* clothing =
        player != nullptr ? playerShopPreview->playerClothingManager.Get() : nullptr;
    if (clothing == nullptr)
        return;
    switch (currentMode) {
        case ProductMode::Hats:
            clothing->WearHat(item.id);
            break;
        case ProductMode::Shoes:
            clothing->WearShoes(item.id);
            break;
        case ProductMode::Eyes:
            clothing->WearEyes(item.id);
            break;
        case ProductMode::Smiles:
            clothing->WearBeak(item.id);
            break;
        case ProductMode::Packs:
            clothing->WearPack(item.id);
            break;
        case ProductMode::Suits:
            clothing->WearSuit(item.id);
            break;
        case ProductMode::Tails:
            clothing->WearTail(item.id);
            break;
        case ProductMode::Earrings:
            clothing->WearEarring(item.id);
            break;
        // Weapons, vehicles and the other modes without a clothing slot change nothing here.
        default:
            break;
    }
}

// Also clears creatures, because SpawnCreaturePreview keeps its copy in the same handle. The menu
// character is shown again even when the stand was empty.
void ShopController::ClearVehiclePreview() {
    if (GameObject* player = MenuPlayer())
        player->SetActive(true);
    if (GameObject* preview = vehiclePreview.Get()) {
        // Hidden at once, since the destroyed object can last until the end of the frame and would
        // overlap a new preview.
        preview->SetActive(false);
        Object::Destroy(preview);
    }
    vehiclePreview = nullptr;
}

// Works on its own handle, so a vehicle or creature on the other stands stays where it is.
void ShopController::ClearBodyguardPreview() {
    if (GameObject* player = MenuPlayer())
        player->SetActive(true);
    if (GameObject* preview = bodyguardPreview.Get()) {
        preview->SetActive(false);
        Object::Destroy(preview);
    }
    bodyguardPreview = nullptr;
}

// The stand is emptied before any check, so a missing item or template leaves it empty rather than
// showing the previous choice.
Routine ShopController::SpawnVehiclePreview(Handle<ShopItem> item) {
    ClearVehiclePreview();
    const DataModel* catalogue = Catalogue();
    if (!item || catalogue == nullptr)
        co_return;
    // Taken from the listed item, whereas the creature and bodyguard previews use the scale of the
    // copy's own item.
    const float scale = item->scaleForShop;
    GameObject* vehicleTemplate = catalogue->FindShopTemplateById(item->id);
    // The road vehicles are not in the inventory; their own templates are.
    if (vehicleTemplate == nullptr)
        vehicleTemplate = catalogue->GetVehicleTemplate(item->id);
    if (vehicleTemplate == nullptr)
        co_return;
    GameObject& copy = StageCopy(*vehicleTemplate, shopCarPivot.Get());
    StripBehaviour(copy);
    vehiclePreview = &copy;
    copy.transform().SetLocalScale(Vector3(scale, scale, scale));
    Place(copy, shopCarPivot.Get());
    Settle(&copy);
    // The copy has been awake for a frame by then and may have moved. The handle is read again
    // rather than `copy`, because the preview may have been cleared or replaced during the wait.
    co_await NextFrame{};
    Settle(vehiclePreview.Get());
}

Routine ShopController::SpawnCreaturePreview(Handle<ShopItem> item,
                                             InventoryCategoryType category) {
    ClearVehiclePreview();
    const DataModel* catalogue = Catalogue();
    if (!item || catalogue == nullptr)
        co_return;
    GameObject* creatureTemplate = catalogue->GetInventoryObjectTemplate(item->id, category);
    if (creatureTemplate == nullptr)
        co_return;
    GameObject& copy = StageCopy(*creatureTemplate, shopPetPivot.Get());
    vehiclePreview = &copy;
    // Passing no health shows the name and model but leaves the panel's figures unchanged.
    if (ZombiePropsWidget* widget = zombiePropsWidget.Get())
        widget->ShowZombieProps(item.Get(), nullptr);
    StripBehaviour(copy);
    SetLayerTree(copy, PreviewLayer());
    Place(copy, shopPetPivot.Get());
    // Searches the children too, as the item need not sit on the root. A `scaleForShop` of 0.5
    // halves the creature on all axes; without an item it keeps scale 1.
    const ShopItem* own = copy.GetComponentInChildren<ShopItem>(true);
    const float scale = own != nullptr ? own->scaleForShop : 1.0f;
    copy.transform().SetLocalScale(Vector3(scale, scale, scale));
    co_await NextFrame{};
    Settle(vehiclePreview.Get());
}

Routine ShopController::SpawnBodyguardPreview(Handle<ShopItem> item) {
    ClearBodyguardPreview();
    const DataModel* catalogue = Catalogue();
    if (!item || catalogue == nullptr)
        co_return;
    GameObject* guardTemplate = catalogue->GetBodyguardTemplate(item->id);
    if (guardTemplate == nullptr)
        co_return;
    GameObject& copy = StageCopy(*guardTemplate, shopBogyguardPivot.Get());
    // Stored before the wait, so ClearBodyguardPreview can remove the copy while this routine is
    // still suspended.
    bodyguardPreview = &copy;
    StripBehaviour(copy);
    // Not a script, so not stripped: the stand copy must not walk or push.
    if (CharacterController* body = copy.GetComponent<CharacterController>())
        body->SetEnabled(false);
    SetLayerTree(copy, PreviewLayer());
    Place(copy, shopBogyguardPivot.Get());
    // Looks on the root only, unlike the creature preview.
    const ShopItem* own = copy.GetComponent<ShopItem>();
    const float scale = own != nullptr ? own->scaleForShop : 1.0f;
    copy.transform().SetLocalScale(Vector3(scale, scale, scale));
    co_await NextFrame{};
    Settle(bodyguardPreview.Get());
}

}  // namespace sk

/*
 * Keeps the named looks in memory, mirrored in a device preference and, while signed in, in the
 * cloud. Awake reads the device copy; Start then asks for the cloud list, which replaces it unless
 * the player has changed the list meanwhile. The buttons act on the drop-down's index, so its
 * options must keep the order of `collection.outfits`, and each change to the list is followed by
 * SaveOutfits and RefreshDropdown. The cloud coroutines can outlast the manager, so they hold a
 * Handle to it and stop once it is gone.
 */
#include "core/shop/OutfitManager.h"

#include <utility>
#include <vector>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/StorageController.h"
#include "core/shop/CloudLoadoutSave.h"
#include "core/shop/ItemOwnership.h"
#include "core/shop/ShopControllerLink.h"
#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SingleInstance.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace sk {

WorldStatic<Handle<OutfitManager>> OutfitManager::instance;

namespace {

// Built outside the await: a braced list inside co_await trips the compiler.
std::vector<std::string> KeyList(const char* key) {
    return std::vector<std::string>{std::string(key)};
}

// Null without a current world, without the cloud service or while signed out, so one null check
// covers all three. Callers ask again before each cloud step because the sign-in state can change
// between them.
CloudServices* SignedInCloud() {
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    CloudServices* cloud = world->FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn() ? cloud : nullptr;
}

using Setter = void (*)(std::string_view);

// The seven clothing pieces of an outfit with their setters.
std::vector<std::pair<const std::string*, Setter>> Pieces(const PlayerOutfit& outfit) {
    // The pairs point into `outfit`, so it must outlive the returned list; passing a temporary
    // would leave them dangling.
    return {{&outfit.hat, &StorageController::SetHat},
            {&outfit.eyes, &StorageController::SetEyes},
            {&outfit.smile, &StorageController::SetSmile},
            {&outfit.shoes, &StorageController::SetShoes},
            {&outfit.pack, &StorageController::SetPack},
            {&outfit.suit, &StorageController::SetSuit},
            {&outfit.tail, &StorageController::SetTail}};
}

}  // namespace

void OutfitManager::DeclareMessages(MessageTable& t) {
    t.Add("SaveCurrentOutfit", &OutfitManager::SaveCurrentOutfit);
    t.Add("ApplySelectedOutfit", &OutfitManager::ApplySelectedOutfit);
    t.Add("DeleteSelectedOutfit", &OutfitManager::DeleteSelectedOutfit);
}

void OutfitManager::Awake() {
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent))
        return;
    LoadLocalOutfits();
}

void OutfitManager::Start() {
    // An instance that lost the claim in Awake must not subscribe or load either, or two managers
    // would write the same preference.
    if ((*instance).Get() != this)
        return;
    // The account's cloud list wins over the device's once signed in: now, or
    // at the next sign-in when the manager is made before it.
    Handle<OutfitManager> self(this);
    world().Service<CloudServices>().Auth().SignedIn.Subscribe(*this, [self] {
        if (self)
            self->LoadOutfitsFromCloud();
    });
    if (SignedInCloud() != nullptr)
        LoadOutfitsFromCloud();
}

void OutfitManager::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void OutfitManager::LoadLocalOutfits() {
    // Emptied first, so a missing or unreadable preference leaves an empty list rather than the
    // previous one.
    collection = OutfitCollection();
    if (PlayerPrefs::HasKey(kPrefKey)) {
        std::string error;
        if (auto parsed = OutfitCollection::FromJson(PlayerPrefs::GetString(kPrefKey), &error)) {
            collection = std::move(*parsed);
        } else {
            Debug::LogWarning("[OutfitManager] The saved outfits cannot be read (" + error +
                              "); starting with an empty list.");
        }
    }
    RefreshDropdown();
}

void OutfitManager::RefreshDropdown() {
    Dropdown* dropdown = outfitDropdown.Get();
    if (dropdown == nullptr)
        return;
    dropdown->ClearOptions();
    std::vector<std::string> names;
    for (const PlayerOutfit& outfit : collection.outfits)
        names.push_back(outfit.name);
    // The placeholder takes index 0, but SelectedIndex compares with the collection and not with
    // the options: with no outfits 0 >= 0 holds, so applying or deleting it does nothing.
    if (names.empty())
        names.emplace_back(kNoOutfits);
    dropdown->AddOptions(names);
    dropdown->RefreshShownValue();
}

std::optional<std::size_t> OutfitManager::SelectedIndex() const {
    Dropdown* dropdown = outfitDropdown.Get();
    if (dropdown == nullptr)
        return std::nullopt;
    const int index = dropdown->value();
    if (index < 0 || static_cast<std::size_t>(index) >= collection.outfits.size())
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

void OutfitManager::SaveCurrentOutfit() {
    std::string name;
    // The text is made valid UTF-8 before it is cut, so the length is counted on the text that
    // will be stored.
    if (InputField* input = outfitNameInput.Get())
        name = Format::Utf16Truncate(Format::SanitizeUtf8(input->text()), kMaxNameLength);
    // With two outfits saved, an unnamed third becomes "Outfit 3". Names are not checked for
    // duplicates, since an outfit is picked by its index.
    if (name.empty())
        name = "Outfit " + std::to_string(collection.outfits.size() + 1);

    PlayerOutfit outfit;
    outfit.name = std::move(name);
    outfit.hat = StorageController::GetHat();
    outfit.eyes = StorageController::GetEyes();
    outfit.smile = StorageController::GetSmile();
    outfit.shoes = StorageController::GetShoes();
    outfit.pack = StorageController::GetPack();
    outfit.suit = StorageController::GetSuit();
    outfit.tail = StorageController::GetTail();
    // Without the storage controller the player stays empty, which ItemOwnership treats as needing
    // no ownership.
    if (StorageController* storage = (*StorageController::instance).Get())
        outfit.player = storage->GetSelectedPlayer();

    collection.outfits.push_back(std::move(outfit));
    SaveOutfits();
    RefreshDropdown();
    if (CloudLoadoutSave* loadout = (*CloudLoadoutSave::instance).Get())
        loadout->SaveLoadout();
}

void OutfitManager::ApplySelectedOutfit() {
    const std::optional<std::size_t> index = SelectedIndex();
    if (!index)
        return;
    // A copy, so the ids that Pieces points to stay valid whatever the calls below do to the
    // collection.
    const PlayerOutfit outfit = collection.outfits[*index];
    StorageController* storage = (*StorageController::instance).Get();

    // Pieces the player does not own keep what is worn now.
    std::string character = PlayerPrefs::GetString(StorageController::kSelectedPlayer);
    // The character goes first: the menu player is replaced before the clothing is written, and
    // the preview is refreshed last so that it can show both.
    if (ItemOwnership::IsCharacterOwned(outfit.player)) {
        character = outfit.player;
        if (storage != nullptr)
            storage->SetSelectedPlayer(character);
    } else {
        Debug::Log("[OutfitManager] The outfit's character is not owned; it stays as it is.");
    }

    const ShopControllerLink& shop = ShopControllerLink::Current();
    DataModel* catalogue = (*DataModel::instance).Get();
    if (catalogue != nullptr && shop.connected()) {
        if (ShopItem* item = ShopItemOf(catalogue->GetPlayerTemplate(character)))
            shop.ReplaceMenuPlayer(*item);
    }

    // An empty id counts as owned, so a slot the outfit leaves bare is written as empty and the
    // piece worn there now does not remain.
    for (const auto& [id, set] : Pieces(outfit)) {
        if (ItemOwnership::IsClothingOwned(*id))
            set(*id);
    }

    if (shop.connected())
        shop.ApplySavedOutfitToPreview();
    if (CloudLoadoutSave* loadout = (*CloudLoadoutSave::instance).Get())
        loadout->SaveLoadout();
}

void OutfitManager::DeleteSelectedOutfit() {
    const std::optional<std::size_t> index = SelectedIndex();
    if (!index)
        return;
    collection.outfits.erase(collection.outfits.begin() + static_cast<std::ptrdiff_t>(*index));
    SaveOutfits();
    RefreshDropdown();
}

void OutfitManager::SaveOutfits() {
    const std::string text = collection.ToJson();
    PlayerPrefs::SetString(kPrefKey, text);
    PlayerPrefs::Save();
    // LoadOutfitsFromCloud compares this count before and after its wait to notice a change made
    // in between. It rises while signed out too.
    ++localChanges_;
    if (SignedInCloud() == nullptr)
        return;
    // Only the newest list waits; an older queued one is superseded.
    queuedCloudText_ = text;
    // A running RunCloudSaves picks up the queued text by itself; starting a second one would let
    // two saves overlap and finish in either order.
    if (!cloudSaving_)
        RunCloudSaves();
}

Task<> OutfitManager::RunCloudSaves() {
    Handle<OutfitManager> self(this);
    cloudSaving_ = true;
    // Saves A, B and C made in quick succession send A, then C: B waits while A is under way and
    // is overwritten by C.
    while (queuedCloudText_) {
        CloudServices* cloud = SignedInCloud();
        if (cloud == nullptr) {
            queuedCloudText_.reset();
            break;
        }
        CloudValues values;
        values.emplace(kCloudKey, CloudValue(std::move(*queuedCloudText_)));
        // Moving the string out leaves the optional engaged, so without this reset the loop would
        // run again with a moved-from text. It must come before the await, or it would discard a
        // list queued during the save.
        queuedCloudText_.reset();
        CloudStatus status = co_await cloud->Store().Save(std::move(values));
        // The manager may be destroyed during the wait; no member may be touched before this
        // check.
        if (!self)
            co_return;
        // A failed save is not repeated here. The device copy is already written, and the next
        // change sends the full list again.
        if (status) {
            Debug::Log("[OutfitManager] Outfits saved to the cloud.");
        } else {
            Debug::LogError("[OutfitManager] Saving the outfits to the cloud failed: " +
                            status.error().message);
        }
    }
    cloudSaving_ = false;
}

Task<> OutfitManager::LoadOutfitsFromCloud() {
    Handle<OutfitManager> self(this);
    CloudServices* cloud = SignedInCloud();
    if (cloud == nullptr)
        co_return;
    // Taken before the request goes out, so a save made at any point of the wait shows up as a
    // difference.
    const int changesBefore = localChanges_;
    CloudResult<CloudValues> result = co_await cloud->Store().Load(KeyList(kCloudKey));
    if (!self)
        co_return;
    if (!result) {
        Debug::LogError("[OutfitManager] Loading the outfits from the cloud failed: " +
                        result.error().message);
        co_return;
    }
    auto found = result.value().find(kCloudKey);
    // An account with no stored list leaves the device's list as it is.
    if (found == result.value().end())
        co_return;
    // A list changed here while the load ran is newer and already on its way up.
    if (localChanges_ != changesBefore) {
        Debug::Log(
            "[OutfitManager] Outfits changed on this device during the cloud load; "
            "the device's list is kept.");
        co_return;
    }
    std::string text;
    if (auto value = found->second.TryString())
        text = std::move(*value);
    else
        text = found->second.Text();
    std::string error;
    std::optional<OutfitCollection> parsed = OutfitCollection::FromJson(text, &error);
    // Parsed into a separate value first, so an unreadable cloud text changes neither the list in
    // memory nor the device copy.
    if (!parsed) {
        Debug::LogError("[OutfitManager] The cloud outfits cannot be read: " + error);
        co_return;
    }
    collection = std::move(*parsed);
    // Written directly and not through SaveOutfits, which would count this as a local change and
    // send the same list back to the cloud.
    PlayerPrefs::SetString(kPrefKey, text);
    PlayerPrefs::Save();
    RefreshDropdown();
    Debug::Log("[OutfitManager] Outfits loaded from the cloud.");
}

}  // namespace sk

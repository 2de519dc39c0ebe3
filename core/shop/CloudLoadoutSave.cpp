/*
 * Copies the equipped items between local preferences and the cloud through one slot table, whose
 * index is shared by the keys, the local reader and writer, and the loaded values. Saving reads
 * every slot and sends them in one call. Loading fills an in-memory copy, marks it as loaded and
 * applies it if StorageController exists; that controller's event can ask for another apply later.
 * Clearing the account data drops the copy, so applying does nothing until a load succeeds again.
 */
#include "core/shop/CloudLoadoutSave.h"

#include <vector>

#include "core/session/GameSession.h"
#include "core/session/StorageController.h"
#include "core/shop/ItemOwnership.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<CloudLoadoutSave>> CloudLoadoutSave::instance;

// The order is a contract with the switch in WriteLocal: index 5 is the suit and 6 the pack in
// both places. Reordering one without the other would store ids under the wrong piece.
const std::array<CloudLoadoutSave::Slot, CloudLoadoutSave::kSlotCount> CloudLoadoutSave::kSlots{{
    {"selectedPlayer", StorageController::kSelectedPlayer},
    {"selectedHat", StorageController::kHat},
    {"selectedEyes", StorageController::kEyes},
    {"selectedSmile", StorageController::kSmile},
    {"selectedShoes", StorageController::kShoes},
    {"selectedSuit", StorageController::kSuit},
    {"selectedPack", StorageController::kPack},
    {"selectedTail", StorageController::kTail},
    {"selectedEarring", StorageController::kEarring},
}};

namespace {

// Returns null when there is no world, no cloud service or no signed-in player; saving and loading
// then end without doing anything.
CloudServices* SignedInCloud() {
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    CloudServices* cloud = world->FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn() ? cloud : nullptr;
}

// Falls back to the raw text without its quotes when the value does not read as a string.
std::string ReadText(const CloudValue& value) {
    if (auto text = value.TryString())
        return *text;
    return CloudValue::StripQuotes(value.Text());
}

}  // namespace

void CloudLoadoutSave::Awake() {
    // A duplicate leaves before subscribing, so each event is handled by one instance.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent))
        return;
    // The handlers hold a handle and test it, so a call that comes after destruction does nothing.
    Handle<CloudLoadoutSave> self(this);
    StorageController::ApplyLoadoutRequested.Subscribe(*this, [self] {
        if (self)
            self->ApplyLoadout();
    });
    GameSession::AccountDataCleared.Subscribe(*this, [self] {
        if (self)
            self->ResetLoadedLoadout();
    });
}

void CloudLoadoutSave::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

// The character is read through the live controller and gives an empty string without one; the
// pieces come straight from PlayerPrefs.
std::string CloudLoadoutSave::ReadLocal(std::size_t slot) {
    if (slot == 0) {
        StorageController* storage = (*StorageController::instance).Get();
        return storage != nullptr ? storage->GetSelectedPlayer() : std::string();
    }
    return PlayerPrefs::GetString(kSlots[slot].localKey);
}

void CloudLoadoutSave::WriteLocal(std::size_t slot, std::string_view id) {
    switch (slot) {
        case 0:
            if (StorageController* storage = (*StorageController::instance).Get())
                storage->SetSelectedPlayer(id);
            break;
        case 1:
            StorageController::SetHat(id);
            break;
        case 2:
            StorageController::SetEyes(id);
            break;
        case 3:
            StorageController::SetSmile(id);
            break;
        case 4:
            StorageController::SetShoes(id);
            break;
        case 5:
            StorageController::SetSuit(id);
            break;
        case 6:
            StorageController::SetPack(id);
            break;
        case 7:
            StorageController::SetTail(id);
            break;
        case 8:
            StorageController::SetEarring(id);
            break;
        default:
            break;
    }
}

void CloudLoadoutSave::SaveLoadout() {
    // Without this check a missing controller would make slot 0 read as empty, and that would be
    // saved over the character in the cloud.
    if ((*StorageController::instance).Get() == nullptr)
        return;
    CloudServices* cloud = SignedInCloud();
    if (cloud == nullptr)
        return;
    CloudValues values;
    // Empty selections are sent too, so taking off a piece also reaches the cloud.
    for (std::size_t slot = 0; slot < kSlotCount; ++slot)
        values.emplace(kSlots[slot].cloudKey, CloudValue(ReadLocal(slot)));
    // The callback captures nothing from this object, so the answer may arrive after the component
    // is gone.
    cloud->Store().Save(std::move(values)).Then([](const CloudStatus& status) {
        if (!status)
            Debug::LogError("[CloudLoadoutSave] Ошибка сохранения экипировки: " +
                            status.error().message);
    });
}

Task<> CloudLoadoutSave::LoadLoadout() {
    Handle<CloudLoadoutSave> self(this);
    CloudServices* cloud = SignedInCloud();
    if (cloud == nullptr)
        co_return;
    std::vector<std::string> keys;
    for (const Slot& slot : kSlots)
        keys.emplace_back(slot.cloudKey);
    CloudResult<CloudValues> result = co_await cloud->Store().Load(std::move(keys));
    // The object may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    if (!result) {
        Debug::LogError("[CloudLoadoutSave] Ошибка загрузки экипировки: " + result.error().message);
        co_return;
    }
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        auto found = result.value().find(kSlots[slot].cloudKey);
        // A key missing from the answer leaves that slot's value as it was.
        if (found != result.value().end())
            values_[slot] = ReadText(found->second);
    }
    // Must be set before ApplyLoadout, which returns at once while it is false. Without a
    // controller the values wait here for the next apply request.
    loaded_ = true;
    if ((*StorageController::instance).Get() != nullptr)
        ApplyLoadout();
}

void CloudLoadoutSave::ApplyLoadout() {
    if (!loaded_ || (*StorageController::instance).Get() == nullptr)
        return;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string& id = values_[slot];
        // An empty id leaves the local selection alone.
        if (id.empty())
            continue;
        const bool owned =
            slot == 0 ? ItemOwnership::IsCharacterOwned(id) : ItemOwnership::IsClothingOwned(id);
        // An unowned piece keeps the local selection.
        if (owned)
            WriteLocal(slot, id);
    }
}

// Without this reset, an apply request after the account data is cleared would write the previous
// account's ids into the local settings.
void CloudLoadoutSave::ResetLoadedLoadout() {
    for (std::string& value : values_)
        value.clear();
    loaded_ = false;
}

}  // namespace sk

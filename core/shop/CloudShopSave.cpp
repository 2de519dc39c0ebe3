/*
 * Tracks purchased ids and the ids the cloud has yet to confirm, and moves them between memory,
 * PlayerPrefs and the cloud list. A new purchase enters the purchased set, goes into the device
 * backup, joins the pending set and requests an upload, which removes it from the pending set once
 * a cloud read contains it. The sign-in load merges cloud, memory and backup, or uses the backup
 * alone when the cloud read fails. Coroutines check after each cloud call that the object still
 * exists and the account is the same.
 */
#include "core/shop/CloudShopSave.h"

#include <algorithm>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/PurchaseStoreLink.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/GameSession.h"
#include "platform/base/Crypto.h"
#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/SystemInfo.h"

namespace sk {

WorldStatic<Handle<CloudShopSave>> CloudShopSave::instance;

namespace {

// Built outside the await: a braced list inside co_await trips the compiler.
std::vector<std::string> KeyList(const char* key) {
    return std::vector<std::string>{std::string(key)};
}

// The limit is inclusive and counts bytes: an id of 256 is stored, one of 257 is refused.
constexpr std::size_t kMaxIdLength = 256;

// A null result covers a missing world, a missing service and a signed-out player, so callers need
// a single check.
CloudServices* SignedInCloud() {
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    CloudServices* cloud = world->FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn() ? cloud : nullptr;
}

// The cloud list as stored (tolerant read), or empty when the key is missing.
std::vector<std::string> CloudList(const CloudValues& values) {
    auto found = values.find(CloudShopSave::kCloudKey);
    if (found == values.end())
        return {};
    // The strict read is tried first; AsStringList handles a value that does not read as a string
    // list.
    if (auto list = found->second.TryStringList())
        return *list;
    return found->second.AsStringList();
}

}  // namespace

// ---- IdSet ----

bool CloudShopSave::IdSet::Add(const std::string& id) {
    // The set decides whether the id is new, so order_ holds no duplicates: adding a, b, a leaves
    // a, b and returns false the third time.
    if (!members_.insert(id).second)
        return false;
    order_.push_back(id);
    return true;
}

bool CloudShopSave::IdSet::Contains(std::string_view id) const {
    return members_.count(std::string(id)) > 0;
}

void CloudShopSave::IdSet::Remove(const std::string& id) {
    // Ids are in both containers or in neither, so past this check the find below always hits and
    // erase never receives end().
    if (members_.erase(id) == 0)
        return;
    order_.erase(std::find(order_.begin(), order_.end(), id));
}

void CloudShopSave::IdSet::Clear() {
    order_.clear();
    members_.clear();
}

// ---- lifecycle ----

CloudShopSave::CloudShopSave(const CloudShopSave& other)
    : MonoBehaviour(other), listSalt(other.listSalt) {}

void CloudShopSave::DeclareMessages(MessageTable& t) {
    // The name must match the string that Start passes to InvokeRepeating.
    t.Add("TrySyncPendingPurchases", &CloudShopSave::TrySyncPendingPurchases);
}

void CloudShopSave::Awake() {
    // A duplicate leaves here, before it could replace the live instance's callbacks in the link.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent))
        return;
    // A wrong length only causes a warning; the salt is still used as it is.
    if (listSalt.size() != kListSaltLength)
        Debug::LogWarning("[CloudShopSave] The list salt setting should be 42 ASCII characters.");
    Handle<CloudShopSave> self(this);
    // Hands over three callbacks: the ownership query, the purchase report and the catalogue
    // refresh. Each tests the handle first, and a destroyed object answers that nothing is
    // purchased.
    PurchaseStoreLink::Of(world()).Connect(
        {[self](std::string_view id) { return self && self->IsPurchased(id); },
         [self](const std::string& id) {
             if (self)
                 self->AddPurchase(id);
         },
         [self] {
             if (self)
                 self->ApplyToCatalogue();
         }});
    GameSession::AccountDataCleared.Subscribe(*this, [self] {
        if (self)
            self->ClearAll();
    });
}

void CloudShopSave::Start() {
    if ((*instance).Get() != this)
        return;
    // The first run comes after 15 seconds and then one every 60. This schedule is also what
    // retries ids left over from a failed upload.
    InvokeRepeating("TrySyncPendingPurchases", kFirstSyncDelay, kSyncPeriod);
}

void CloudShopSave::Update() {
    // Reads and clears the flag in one step, before the ids are copied. A change that arrives
    // after the copy sets it again and is written on a later frame, so it is not missed.
    if (!pendingDirty_.exchange(false))
        return;
    std::vector<std::string> ids = GetPendingIds();
    PlayerPrefs::SetString(PendingKey(UserId()), Format::Join(",", ids));
    PlayerPrefs::Save();
}

void CloudShopSave::OnDestroy() {
    CancelInvoke();
    // Only the live instance disconnects; otherwise destroying a duplicate would cut the survivor
    // off from the catalogue.
    if ((*instance).Get() == this) {
        instance = nullptr;
        PurchaseStoreLink::Of(world()).Disconnect();
    }
}

// ---- keys and check value ----

std::string CloudShopSave::InventoryKey(std::string_view userId) {
    // Each account has its own entry: user u1 gives secure_shop_inventory_u1. Without a session
    // the user id is empty and the key is the bare prefix.
    return "secure_shop_inventory_" + std::string(userId);
}

std::string CloudShopSave::HashKey(std::string_view userId) {
    return "secure_shop_hash_" + std::string(userId);
}

std::string CloudShopSave::PendingKey(std::string_view userId) {
    return "pending_sync_" + std::string(userId);
}

std::string CloudShopSave::UserId() {
    GameSession* session = GameSession::GetInstance();
    return session != nullptr ? session->userId : std::string();
}

std::string CloudShopSave::CheckValue(std::string_view text) const {
    // Covers the text, the device id and the salt, in that order. Changing the order or the salt
    // makes ReadBackup reject and delete the backups already on devices, and a backup moved to
    // another device fails to match too.
    std::string input(text);
    input += SystemInfo::deviceUniqueIdentifier();
    input += listSalt;
    return Crypto::Base64Encode(Crypto::Sha256(input));
}

// An id must survive the comma-joined backup unchanged.
bool CloudShopSave::IsStorableId(std::string_view id) {
    // A comma would split the id on reading: "a,b" would come back as the two ids a and b. An
    // empty id would vanish, because ReadBackup skips empty pieces.
    return !id.empty() && id.size() <= kMaxIdLength && id.find(',') == std::string_view::npos;
}

// ---- queries ----

std::vector<std::string> CloudShopSave::GetPurchasedIds() const {
    // Returns a copy made under the lock, so callers can loop over it without holding the lock.
    std::lock_guard lock(purchasedLock_);
    return purchased_.ids();
}

bool CloudShopSave::IsPurchased(std::string_view id) const {
    std::lock_guard lock(purchasedLock_);
    return purchased_.Contains(id);
}

std::vector<std::string> CloudShopSave::GetPendingIds() const {
    std::lock_guard lock(pendingLock_);
    return pending_.ids();
}

// ---- purchases ----

bool CloudShopSave::AddToSets(const std::string& id) {
    // Despite the plural name, only the purchased set changes here; the callers fill the pending
    // set. False means nothing new was stored, and they then skip the backup and the upload.
    if (id.empty() || IsPurchased(id))
        return false;
    if (!IsStorableId(id)) {
        Debug::LogWarning("[CloudShopSave] Refused an item id that cannot be stored: " +
                          detail::LogSafe(id));
        return false;
    }
    std::lock_guard lock(purchasedLock_);
    // The lock was free between IsPurchased and this point, so the result of Add decides if
    // another thread stored the same id in between.
    return purchased_.Add(id);
}

void CloudShopSave::AddPurchase(const std::string& id) {
    if (!AddToSets(id))
        return;
    // The backup is written before the upload is requested, so the purchase is already on the
    // device if the cloud cannot be reached.
    WriteBackup();
    {
        std::lock_guard lock(pendingLock_);
        pending_.Add(id);
    }
    // Update writes the pending list to PlayerPrefs on a later frame. When signed out, the upload
    // requested below ends at once and the id stays queued for the repeating run.
    pendingDirty_ = true;
    TrySyncPendingPurchases();
}

void CloudShopSave::AddPurchaseAndApply(const std::string& id) {
    if (!AddToSets(id))
        return;
    if (GameSession* session = GameSession::GetInstance()) {
        auto& secret = session->secretItems;
        // Keeps the secret list free of duplicates, since the id may already be there from another
        // source.
        if (std::find(secret.begin(), secret.end(), id) == secret.end())
            secret.push_back(id);
    }
    WriteBackup();
    {
        std::lock_guard lock(pendingLock_);
        pending_.Add(id);
    }
    pendingDirty_ = true;
    TrySyncPendingPurchases();
    if ((*DataModel::instance).Get() != nullptr)
        ApplyToCatalogue();
}

void CloudShopSave::ClearAll() {
    // Only memory is cleared; the backup entries in PlayerPrefs stay for the account's next
    // sign-in. Both locks are held to the end, taken in the documented order.
    std::lock_guard purchasedLock(purchasedLock_);
    purchased_.Clear();
    std::lock_guard pendingLock(pendingLock_);
    pending_.Clear();
    // Cancels a write that is still due, so that Update does not store the emptied set over the
    // saved pending list.
    pendingDirty_ = false;
}

// ---- device backup ----

void CloudShopSave::WriteBackup() {
    const std::string text = Format::Join(",", GetPurchasedIds());
    // The user id is read once, so the text and its check value land under the same account. The
    // two belong together: ids a and b are stored as "a,b" with the check value of exactly that
    // text.
    const std::string user = UserId();
    PlayerPrefs::SetString(InventoryKey(user), text);
    PlayerPrefs::SetString(HashKey(user), CheckValue(text));
    PlayerPrefs::Save();
}

std::vector<std::string> CloudShopSave::ReadBackup(bool& present, bool& valid) {
    const std::string user = UserId();
    // A backup with just one of its two keys counts as absent.
    present = PlayerPrefs::HasKey(InventoryKey(user)) && PlayerPrefs::HasKey(HashKey(user));
    valid = false;
    if (!present)
        return {};
    const std::string text = PlayerPrefs::GetString(InventoryKey(user));
    const std::string stored = PlayerPrefs::GetString(HashKey(user));
    // The check value is computed again from the stored text. On a mismatch both keys go, so the
    // next read finds no backup and does not warn again.
    if (!Crypto::ConstantTimeEquals(stored, CheckValue(text))) {
        Debug::LogWarning(
            "[CloudShopSave] The purchase backup does not match its check value; "
            "it is deleted.");
        PlayerPrefs::DeleteKey(InventoryKey(user));
        PlayerPrefs::DeleteKey(HashKey(user));
        PlayerPrefs::Save();
        return {};
    }
    valid = true;
    std::vector<std::string> ids;
    for (std::string& piece : Format::Split(text, ",")) {
        // Skipping empty pieces makes the backup of an empty set come back as no ids, still valid.
        if (!piece.empty())
            ids.push_back(std::move(piece));
    }
    return ids;
}

void CloudShopSave::LoadLocalBackup() {
    bool present = false;
    bool valid = false;
    std::vector<std::string> ids = ReadBackup(present, valid);
    // With no backup the set in memory stays as it is; a backup that is present replaces it and is
    // not merged.
    if (!present)
        return;
    std::lock_guard lock(purchasedLock_);
    purchased_.Clear();
    for (const std::string& id : ids) {
        if (IsStorableId(id))
            purchased_.Add(id);
    }
}

// Every owned id waits for the cloud to confirm it; an upload skips the save
// when the cloud list already holds them all.
void CloudShopSave::QueuePurchased() {
    // Takes the purchased lock first, as the lock order demands. Ids already pending are left in
    // place by Add.
    std::lock_guard purchasedLock(purchasedLock_);
    std::lock_guard pendingLock(pendingLock_);
    for (const std::string& id : purchased_.ids())
        pending_.Add(id);
}

// ---- sign-in load ----

Task<> CloudShopSave::LoadShop() {
    Handle<CloudShopSave> self(this);
    CloudServices* cloud = SignedInCloud();
    if (cloud == nullptr)
        co_return;
    // The account is remembered because the player may sign out or switch during the wait; the
    // answer would then belong to someone else and is dropped.
    const std::string account = cloud->Auth().PlayerId();
    CloudResult<CloudValues> result = co_await cloud->Store().Load(KeyList(kCloudKey));
    if (!self || cloud->Auth().PlayerId() != account)
        co_return;
    if (!result) {
        Debug::LogWarning("[CloudShopSave] Облако недоступно: " + result.error().message +
                          ". Используем крипто-кэш.");
        LoadLocalBackup();
        // Ids bought in an earlier run may never have reached the cloud.
        if (!GetPurchasedIds().empty()) {
            // Queues the whole set without starting an upload; the repeating run picks it up.
            QueuePurchased();
            pendingDirty_ = true;
        }
        if ((*DataModel::instance).Get() != nullptr)
            ApplyToCatalogue();
        co_return;
    }

    // A purchase must never be lost: ids of this run, ids still pending and
    // the ids of a valid backup (an earlier run) all join the cloud list.
    bool backupPresent = false;
    bool backupValid = false;
    // Must be read before WriteBackup below replaces it. A missing or mismatching backup gives an
    // empty list and adds nothing to the merge.
    const std::vector<std::string> backup = ReadBackup(backupPresent, backupValid);
    bool added = false;
    {
        // Held for the whole merge, so a purchase from another thread cannot land in the old set
        // just before it is replaced.
        std::lock_guard purchasedLock(purchasedLock_);
        IdSet merged;
        for (const std::string& id : CloudList(result.value())) {
            if (IsStorableId(id))
                merged.Add(id);
        }
        // Adds a local id that the merged list lacks and queues it for upload. With a, b in the
        // cloud, b, c in memory and c, d in the backup, the result is a, b, c, d, and only c and d
        // are queued. The cloud ids must therefore be merged first.
        auto take = [&](const std::string& id) {
            if (!IsStorableId(id) || !merged.Add(id))
                return;
            std::lock_guard pendingLock(pendingLock_);
            pending_.Add(id);
            added = true;
        };
        for (const std::string& id : purchased_.ids())
            take(id);
        std::vector<std::string> pendingIds;
        {
            std::lock_guard pendingLock(pendingLock_);
            // The loop below walks a copy, because take locks and adds to the pending set itself.
            pendingIds = pending_.ids();
        }
        for (const std::string& id : pendingIds)
            take(id);
        for (const std::string& id : backup)
            take(id);
        purchased_ = std::move(merged);
    }
    // Written even when no local id was added, so that purchases from other devices are available
    // here when the cloud is not.
    WriteBackup();
    if (added) {
        pendingDirty_ = true;
        TrySyncPendingPurchases();
    }
    if ((*DataModel::instance).Get() != nullptr)
        ApplyToCatalogue();
}

// ---- uploads ----

void CloudShopSave::TrySyncPendingPurchases() {
    if (uploading_) {
        // The running upload works on a copy of the pending ids and may lack the newest one, so it
        // is only asked to go round again.
        uploadAgain_ = true;
        return;
    }
    RunUploads();
}

// One upload at a time: two overlapping load-append-save runs could each save
// a list that lacks the other's id.
Task<> CloudShopSave::RunUploads() {
    Handle<CloudShopSave> self(this);
    // Set before the first wait, so requests that arrive during the upload take the branch that
    // only sets uploadAgain_.
    uploading_ = true;
    bool again = true;
    while (again) {
        // Cleared at the start of each pass, so that only requests made during this pass cause
        // another.
        uploadAgain_ = false;
        const bool ok = co_await UploadOnce();
        if (!self)
            co_return;
        // After a failure the next scheduled run tries again.
        again = ok && uploadAgain_ && !GetPendingIds().empty();
    }
    // After a failure a request may still be noted here. Dropping it loses nothing, because its
    // ids remain in the pending set.
    uploadAgain_ = false;
    uploading_ = false;
}

// True means nothing was queued or a cloud read contained every copied id. False covers being
// signed out, an account change, a failed call and ids that did not stay in the list.
Task<bool> CloudShopSave::UploadOnce() {
    Handle<CloudShopSave> self(this);
    CloudServices* cloud = SignedInCloud();
    if (cloud == nullptr)
        co_return false;
    const std::string account = cloud->Auth().PlayerId();
    std::vector<std::string> copied = GetPendingIds();
    if (copied.empty())
        co_return true;

    // Three rounds allow two saves, each checked by the next read. With a in the cloud and b
    // queued, round 0 saves a, b and round 1 finds b and finishes. If another device has meanwhile
    // saved a, c, round 1 saves a, c, b and round 2 confirms it.
    for (int round = 0; round < kUploadRounds; ++round) {
        CloudResult<CloudValues> loaded = co_await cloud->Store().Load(KeyList(kCloudKey));
        if (!self || cloud->Auth().PlayerId() != account)
            co_return false;
        if (!loaded) {
            Debug::LogError("[CloudShopSave] Ошибка загрузки списка покупок: " +
                            loaded.error().message);
            co_return false;
        }
        std::vector<std::string> list = CloudList(loaded.value());
        std::vector<std::string> missing;
        for (const std::string& id : copied) {
            if (std::find(list.begin(), list.end(), id) == list.end())
                missing.push_back(id);
        }
        if (missing.empty()) {
            {
                std::lock_guard lock(pendingLock_);
                // Removes just the copied ids; anything bought during the upload has not been
                // confirmed and stays queued.
                for (const std::string& id : copied)
                    pending_.Remove(id);
            }
            pendingDirty_ = true;
            Debug::Log("[CloudShopSave] Очередь оффлайн-покупок отправлена.");
            co_return true;
        }
        // The last round only reads, since a save here would have no later read to confirm it.
        if (round == kUploadRounds - 1)
            break;
        // Appends to the list just read, which keeps the ids that other devices have stored.
        list.insert(list.end(), missing.begin(), missing.end());
        CloudValues values;
        values.emplace(kCloudKey, CloudValue(std::move(list)));
        CloudStatus saved = co_await cloud->Store().Save(std::move(values));
        if (!self || cloud->Auth().PlayerId() != account)
            co_return false;
        if (!saved) {
            Debug::LogError("[CloudShopSave] Ошибка отправки покупок: " + saved.error().message);
            co_return false;
        }
    }
    Debug::LogWarning(
        "[CloudShopSave] The cloud list did not keep the uploaded ids; "
        "they stay queued.");
    co_return false;
}

// ---- catalogue ----

void CloudShopSave::ApplyToCatalogue() {
    DataModel* catalogue = (*DataModel::instance).Get();
    if (catalogue == nullptr)
        return;
    // Held while the items are updated, so the whole catalogue reflects one state of the set.
    std::lock_guard lock(purchasedLock_);
    auto apply = [this](ShopItem* item) {
        // Sets the flag both ways: an item whose id is not in the set becomes unowned, which
        // clears what a previous account had.
        if (item != nullptr)
            item->SetOwned(purchased_.Contains(item->id));
    };
    for (const TemplateList* list :
         {&catalogue->Players, &catalogue->Weapons, &catalogue->Vehicles, &catalogue->Bodyguards}) {
        for (const Handle<GameObject>& entry : *list)
            apply(ShopItemOf(entry.Get()));
    }
    for (const InventoryCategory& category : catalogue->InventoryCategories) {
        const InventoryCategoryType type = category.categoryType;
        // Only these three inventory categories follow the purchased set; the ownership of items
        // in other categories is not touched here.
        if (type != InventoryCategoryType::Pets && type != InventoryCategoryType::Horses &&
            type != InventoryCategoryType::OtherVehicles)
            continue;
        for (const Handle<InventoryObject>& object : category.items) {
            if (object == nullptr)
                continue;
            // An item on the object itself takes precedence; its children are searched only when
            // it has none.
            ShopItem* item = object->GetComponent<ShopItem>();
            if (item == nullptr)
                item = object->GetComponentInChildren<ShopItem>(true);
            apply(item);
        }
    }
}

}  // namespace sk

#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The ids the signed-in player has bought, so purchases follow the account
// from device to device. Kept in memory, backed up on the device with a check
// value, mirrored to the cloud list "boughtItems". Purchases the cloud has not
// confirmed wait in a pending set that a repeating upload retries.
//
// Lock order: the pending-set lock may be taken while the purchased-set lock
// is held, never the other way round. Both are re-entrant because applying the
// set to the catalogue calls back into AddPurchase under the purchased lock.
class CloudShopSave : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "CloudShopSave";
    static constexpr const char* kCloudKey = "boughtItems";
    static constexpr std::size_t kListSaltLength = 42;
    static constexpr const char* kDefaultListSalt = "Skirmish.purchases|v1|q7Rt2mXc9LpV4nZw8Kb3";
    static constexpr float kFirstSyncDelay = 15.0f;
    static constexpr float kSyncPeriod = 60.0f;
    // Load rounds of one upload: the list is read again after a save to
    // confirm it, since another device may have saved over it meanwhile.
    static constexpr int kUploadRounds = 3;

    static WorldStatic<Handle<CloudShopSave>> instance;

    // Setting: mixed into the backup's check value; the same on every device
    // (42 ASCII characters).
    std::string listSalt = kDefaultListSalt;

    CloudShopSave() = default;
    // Copies the settings only; the sets belong to the live instance.
    CloudShopSave(const CloudShopSave& other);

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<std::string> GetPurchasedIds() const;
    bool IsPurchased(std::string_view id) const;
    void AddPurchase(const std::string& id);
    // The promo-code path: also lists the id among the session's secret items
    // and applies the set to the catalogue.
    void AddPurchaseAndApply(const std::string& id);
    // The sign-in load: the cloud list merged with every local id.
    Task<> LoadShop();
    // Starts an upload of the pending set; while one runs, another run follows it.
    void TrySyncPendingPurchases();
    void ApplyToCatalogue();
    void ClearAll();
    void LoadLocalBackup();

    std::vector<std::string> GetPendingIds() const;
    bool uploading() const { return uploading_; }

    // Check value of a backup text on this device.
    std::string CheckValue(std::string_view text) const;

    static std::string InventoryKey(std::string_view userId);
    static std::string HashKey(std::string_view userId);
    static std::string PendingKey(std::string_view userId);

private:
    // Ids in the order they were added, with fast membership.
    class IdSet {
    public:
        bool Add(const std::string& id);
        bool Contains(std::string_view id) const;
        void Remove(const std::string& id);
        void Clear();
        bool empty() const { return order_.empty(); }
        const std::vector<std::string>& ids() const { return order_; }

    private:
        std::vector<std::string> order_;
        std::unordered_set<std::string> members_;
    };

    static std::string UserId();
    static bool IsStorableId(std::string_view id);
    bool AddToSets(const std::string& id);
    void WriteBackup();
    // The ids of a backup whose check value matches; a mismatching one is
    // deleted. `present` tells whether both keys were there.
    std::vector<std::string> ReadBackup(bool& present, bool& valid);
    void QueuePurchased();
    Task<> RunUploads();
    Task<bool> UploadOnce();

    mutable std::recursive_mutex purchasedLock_;
    IdSet purchased_;
    mutable std::recursive_mutex pendingLock_;
    IdSet pending_;
    std::atomic<bool> pendingDirty_{false};
    bool uploading_ = false;
    bool uploadAgain_ = false;
};

}  // namespace sk

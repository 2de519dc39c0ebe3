/*
 * Holds the game's catalogue and the local player's experience. Awake fills the level table and
 * may turn a player who is not logged in back to the login scene; the start routine then publishes
 * one surviving instance, builds the lookup dictionaries a frame later and announces them. Lookups
 * read either those dictionaries or the authored lists. Experience is stored in PlayerPrefs per
 * user id, levels are derived from it through the table, and a raised or set level is pushed to
 * the cloud unless the change itself came from there.
 */
#include "core/catalogue/DataModel.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/catalogue/LocalStore.h"
#include "core/catalogue/PurchaseStoreLink.h"
#include "core/catalogue/ShopItem.h"
#include "core/catalogue/WeaponSkin.h"
#include "core/services/CatalogueSignals.h"
#include "core/services/GPSController.h"
#include "core/session/CloudNicknameSync.h"
#include "core/session/GameSession.h"
#include "core/session/StorageController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace sk {

WorldStatic<Handle<DataModel>> DataModel::instance;
WorldStatic<bool> DataModel::isIOS{false};
WorldStatic<bool> DataModel::isAndroid{false};
WorldStatic<bool> DataModel::templatesLoaded{false};
WorldStatic<bool> DataModel::isUpdatingFromCloud{false};
StaticEvent<> DataModel::TemplatesLoaded;
StaticEvent<int> DataModel::LoagingProgress;

namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kLoginScene = "Login";

// Saves the level under the cloud key "level". A failure is logged here and goes no further, as
// the caller does not wait for the result.
Task<> SaveLevel(int level) {
    CloudValues values;
    values.emplace("level", CloudValue(level));
    CloudStatus status = co_await CloudServices::Current().Store().Save(std::move(values));
    if (!status)
        Debug::LogError("Ошибка сохранения уровня: " + status.error().message);
}

// False as well when there is no current world or it has no cloud service, so callers may ask at
// any time before using CloudServices::Current().
bool CloudSignedIn() {
    World* world = World::Current();
    if (world == nullptr)
        return false;
    CloudServices* cloud = world->FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn();
}

}  // namespace

// Accepts null, which lets callers pass a handle's Get() straight in; null also comes back for an
// object without a ShopItem.
ShopItem* ShopItemOf(const GameObject* object) {
    return object != nullptr ? object->GetComponent<ShopItem>() : nullptr;
}

void DataModel::Awake() {
    // The table is filled first so that even a guarded copy never reads as
    // "every threshold below" (level 199).
    FillLevelTable();
    RegisterSignals();
    if (SceneManager::GetActiveScene().name == kMainMenuScene) {
        GameSession* session = GameSession::GetInstance();
        if (session == nullptr || !session->isLoggedIn) {
            Debug::LogWarning("[DataModel] Игрок не авторизован! Возврат на сцену Login...");
            SceneManager::LoadScene(kLoginScene);
            // Loading a scene does not stop this object's own start routine, so the flag tells
            // StartRoutine to destroy the object instead of publishing it.
            sentToLogin_ = true;
            return;
        }
    }
    *isIOS = false;
    *isAndroid = true;
    Screen::SetKeepScreenAwake(true);
}

void DataModel::RegisterSignals() {
    // Asks for the live instance, not this copy: a second copy being
    // destroyed must not hide the first.
    World& owner = world();
    // The probe looks the instance up each time it is called, in the world it was registered for
    // and not in whichever world is current then.
    CatalogueSignals::Of(owner).SetInstanceProbe(
        [&owner] { return instance.Get(owner).Get() != nullptr; });
}

Routine DataModel::StartRoutine() {
    DataModel* current = (*instance).Get();
    // The first copy to get here becomes the instance. A later copy, for example from loading its
    // scene again, destroys its whole game object before it can build anything.
    if (sentToLogin_ || (current != nullptr && current != this)) {
        Object::Destroy(&gameObject());
        co_return;
    }
    // Published before the wait, so for a frame the instance can be found while its dictionaries
    // are still empty. Code that needs them should wait for TemplatesLoaded.
    instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    co_await NextFrame{};
    // The steps from here on are ordered: the catalogue is built before cached purchases are
    // applied to it, and the loadout is requested after both.
    LoadTemplatesOnce();
    if (PurchaseStoreLink::Current().ApplyToCatalogue())
        Debug::Log("[DataModel] Купленные предметы успешно обновлены из облачного кэша!");
    if ((*StorageController::instance).Get() != nullptr)
        StorageController::ApplyLoadoutRequested.Invoke();
    CloudNicknameSync::PushLocalNickname();
}

void DataModel::OnDestroy() {
    // A destroyed duplicate must leave the live instance alone. When the live one goes, the flag
    // is reset too, or the next instance would skip building its own dictionaries.
    if ((*instance).Get() == this) {
        instance = nullptr;
        *templatesLoaded = false;
    }
}

void DataModel::LoadTemplatesOnce() {
    if (*templatesLoaded)
        return;
    *templatesLoaded = true;
    // The flag is already set at this point, so a TemplatesLoaded listener that calls back in
    // returns at once. Both announcements follow the build, so listeners find the dictionaries
    // filled.
    BuildCatalogue();
    TemplatesLoaded.Invoke();
    CatalogueSignals::Of(world()).ReportBuilt();
}

void DataModel::BuildCatalogue() {
    if (StorageController* storage = (*StorageController::instance).Get()) {
        // On the first launch the first player of the list becomes the selected one. The
        // first-launch mark is cleared even if the list is empty or its first entry has no
        // ShopItem.
        if (storage->IsFirstLaunch()) {
            if (!Players.empty()) {
                if (ShopItem* first = ShopItemOf(Players.front().Get()))
                    storage->SetSelectedPlayer(first->id);
            }
            storage->SetFirstLaunch(false);
        }
    }

    // Highest order first; maps of equal order keep their authored sequence. GetDefaultMapForMode
    // relies on this, as it takes the first compatible map. Sorting moves the elements, so a Map
    // pointer obtained before the build may afterwards show a different map.
    std::stable_sort(Maps.begin(), Maps.end(),
                     [](const Map& a, const Map& b) { return a.order > b.order; });

    for (InventoryCategory& category : InventoryCategories) {
        for (Handle<InventoryObject>& item : category.items) {
            InventoryObject* object = item.Get();
            if (object == nullptr)
                continue;
            // Copies the category's id and type onto each item, so an object can tell where it
            // belongs without a search through the categories.
            object->categoryId = category.id;
            object->categoryType = category.categoryType;
            object->templateName = object->gameObject().name();
        }
    }

    for (const Handle<GameObject>& weapon : Weapons) {
        // With duplicate ids the last entry wins, unlike the list searches below, which return the
        // first match. Objects without a ShopItem are left out.
        if (ShopItem* item = ShopItemOf(weapon.Get()))
            WeaponsDic.insert_or_assign(item->id, weapon);
    }
    for (const Handle<GameObject>& vehicle : Vehicles) {
        if (ShopItem* item = ShopItemOf(vehicle.Get()))
            VehiclesDic.insert_or_assign(item->id, vehicle);
    }
    if (WeaponSkins) {
        for (const Handle<GameObject>& skin : *WeaponSkins) {
            if (ShopItem* item = ShopItemOf(skin.Get()))
                SkinsDic.insert_or_assign(item->id, skin);
        }
    }
}

// ---- lookups ----

GameObject* DataModel::GetPlayerTemplate(std::string_view id) const {
    // An empty id means the default, the first player; an unknown id gives null instead.
    if (id.empty())
        return Players.empty() ? nullptr : Players.front().Get();
    for (const Handle<GameObject>& player : Players) {
        if (ShopItem* item = ShopItemOf(player.Get()); item != nullptr && item->id == id)
            return player.Get();
    }
    return nullptr;
}

GameObject* DataModel::GetWheelTemplate(WheelType type) const {
    for (const WheelItem& wheel : Wheels) {
        if (wheel.type == type)
            return wheel.wheelTemplate.Get();
    }
    // An unlisted type falls back to the first wheel, so null comes back just when the list is
    // empty or the wheel's handle is.
    return Wheels.empty() ? nullptr : Wheels.front().wheelTemplate.Get();
}

const Map* DataModel::GetMap(MapID id) const {
    for (const Map& map : Maps) {
        if (map.mapID == id)
            return &map;
    }
    // Zombie maps are searched second, so an id present in both lists resolves to the ordinary
    // map.
    for (const Map& map : ZombieMaps) {
        if (map.mapID == id)
            return &map;
    }
    return nullptr;
}

const GunInfo* DataModel::GetGunInfo(std::string_view gunId) const {
    for (const Handle<GunInfoMB>& info : gunInfos) {
        if (const GunInfoMB* record = info.Get();
            record != nullptr && record->gunInfo.gunId == gunId)
            return &record->gunInfo;
    }
    return nullptr;
}

GunInfo* DataModel::GetGunInfo(std::string_view gunId) {
    // std::as_const selects the const overload; without it this function would call itself
    // forever. Casting the const away is sound because the record belongs to a non-const
    // component, and changes made through the pointer alter the catalogue's own record.
    return const_cast<GunInfo*>(std::as_const(*this).GetGunInfo(gunId));
}

GameObject* DataModel::GetSkinTemplate(std::string_view id) const {
    // An empty id returns null silently, while an id that is unknown, or whose object is gone, is
    // also logged. Weapon and vehicle lookups give null without a message.
    if (id.empty())
        return nullptr;
    auto found = SkinsDic.find(id);
    if (found == SkinsDic.end() || !found->second) {
        Debug::LogWarning("[DataModel] Ошибка: ID '" + detail::LogSafe(id) +
                          "' не найден в словаре " + "SkinsDic" + ". Возвращен null.");
        return nullptr;
    }
    return found->second.Get();
}

GameObject* DataModel::GetWeaponTemplate(std::string_view id) const {
    auto found = WeaponsDic.find(id);
    return found == WeaponsDic.end() ? nullptr : found->second.Get();
}

GameObject* DataModel::GetVehicleTemplate(std::string_view id) const {
    auto found = VehiclesDic.find(id);
    return found == VehiclesDic.end() ? nullptr : found->second.Get();
}

Color DataModel::GetTeamColor(TeamID team) const {
    if (team == TeamID::TeamA)
        return teamA_Color;
    if (team == TeamID::TeamB)
        return teamB_Color;
    return Color(1, 1, 1, 1);
}

Sprite DataModel::GetTeamIcon(TeamID team) const {
    if (team == TeamID::TeamA)
        return teamA_Icon;
    if (team == TeamID::TeamB)
        return teamB_Icon;
    return Sprite();
}

const InventoryCategory* DataModel::GetInventoryCategory(InventoryCategoryType type) const {
    for (const InventoryCategory& category : InventoryCategories) {
        if (category.categoryType == type)
            return &category;
    }
    return nullptr;
}

// Searches the first category of the given type. FindShopTemplateById below does the same by id
// alone, across all categories, and returns the first match.
GameObject* DataModel::GetInventoryObjectTemplate(std::string_view id,
                                                  InventoryCategoryType type) const {
    const InventoryCategory* category = GetInventoryCategory(type);
    if (category == nullptr)
        return nullptr;
    for (const Handle<InventoryObject>& object : category->items) {
        if (object == nullptr)
            continue;
        if (ShopItem* item = object->GetComponent<ShopItem>(); item != nullptr && item->id == id)
            return &object->gameObject();
    }
    return nullptr;
}

GameObject* DataModel::FindShopTemplateById(std::string_view id) const {
    for (const InventoryCategory& category : InventoryCategories) {
        for (const Handle<InventoryObject>& object : category.items) {
            if (object == nullptr)
                continue;
            if (ShopItem* item = object->GetComponent<ShopItem>();
                item != nullptr && item->id == id)
                return &object->gameObject();
        }
    }
    return nullptr;
}

GameObject* DataModel::GetBodyguardTemplate(std::string_view id) const {
    for (const Handle<GameObject>& guard : Bodyguards) {
        if (ShopItem* item = ShopItemOf(guard.Get()); item != nullptr && item->id == id)
            return guard.Get();
    }
    return nullptr;
}

std::string DataModel::GetBodyguardName(std::string_view id) const {
    GameObject* guard = GetBodyguardTemplate(id);
    return guard != nullptr ? guard->name() : std::string();
}

MapID DataModel::GetDefaultMapForMode(GameMode mode) const {
    for (const Map& map : Maps) {
        if (map.IsCompatible(mode))
            return map.mapID;
    }
    // With no compatible map the first map is returned even though it does not fit the mode; Dust2
    // stands in when there are no maps at all.
    return Maps.empty() ? MapID::Dust2 : Maps.front().mapID;
}

// The pointers refer into Maps, in its sorted order, and hold as long as that list is not changed.
// Zombie maps are not considered.
std::vector<const Map*> DataModel::GetMapsForMode(GameMode mode) const {
    std::vector<const Map*> out;
    for (const Map& map : Maps) {
        if (map.IsCompatible(mode))
            out.push_back(&map);
    }
    return out;
}

// ---- experience and levels ----

void DataModel::FillLevelTable() {
    levels.clear();
    levels.reserve(kLevelCount);
    levels.push_back(10);
    levels.push_back(40);
    // Repeats the last difference, so the thresholds rise evenly: 10, 40, 70, 100 and so on. Both
    // seed values are needed, as the first step reads levels[1] and levels[0].
    for (int i = 1; i < kLevelCount - 1; ++i)
        levels.push_back(levels[i] + (levels[i] - levels[i - 1]));
}

std::string DataModel::XpKey(std::string_view userId) {
    return "PlayerExp_" + std::string(userId);
}

std::string DataModel::LevelKey(std::string_view userId) {
    return "Level_" + std::string(userId);
}

// An empty result means no known user; the experience methods then read 0 and write nothing, so no
// value lands under a key without an id.
std::string DataModel::CoinStoreUserId() {
    LocalStore* store = (*LocalStore::instance).Get();
    return store != nullptr ? store->userId : std::string();
}

int DataModel::GetLocalXp() {
    const std::string userId = CoinStoreUserId();
    if (userId.empty())
        return 0;
    return PlayerPrefs::GetInt(XpKey(userId), 0);
}

// A threshold is the last experience value of its level: 10 is still level 1, 11 to 40 is level 2
// and 41 starts level 3. Values beyond the table stay at the top level, and negative ones give
// level 1.
int DataModel::LevelForXp(int xp) const {
    if (levels.empty())
        return 1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] >= xp)
            return static_cast<int>(i) + 1;
    }
    return static_cast<int>(levels.size());
}

int DataModel::GetPlayerLevel() const {
    return LevelForXp(GetLocalXp());
}

int DataModel::GetNextLevelXp() const {
    const int level = GetPlayerLevel();
    if (levels.empty())
        return 0;
    // Gives the highest value that still belongs to the current level. With 41 experience the
    // level is 3 and the result is levels[2], which is 70; one point more reaches level 4.
    return levels[static_cast<std::size_t>(std::min<int>(level, levels.size()) - 1)];
}

int DataModel::XpAtLevelStart(int level) const {
    if (level <= 1 || levels.size() < static_cast<std::size_t>(level - 1))
        return 0;
    // The inverse of LevelForXp: level 3 starts at levels[1] + 1 = 41, which LevelForXp turns back
    // into 3. Dropping the + 1 would land on the level below.
    return levels[static_cast<std::size_t>(level - 2)] + 1;
}

void DataModel::AddXp(int amount) {
    const std::string userId = CoinStoreUserId();
    if (userId.empty())
        return;
    const int before = GetLocalXp();
    // Added in 64 bits and clamped, so a huge amount stops at the int limits instead of
    // overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(before) + amount;
    const int after = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    PlayerPrefs::SetInt(XpKey(userId), after);
    PlayerPrefs::Save();
    if (GPSController* games = Object::FindObjectOfType<GPSController>())
        games->ReportScore(after);

    // A level crossed is pushed at once, so a sign-in elsewhere (or the next
    // poll) does not take an older cloud level over the earned experience.
    DataModel* catalogue = (*instance).Get();
    if (catalogue == nullptr)
        return;
    const int newLevel = catalogue->LevelForXp(after);
    // A gain within the same level, or a loss, stores the experience but leaves the saved level
    // and the cloud untouched.
    if (newLevel <= catalogue->LevelForXp(before))
        return;
    PlayerPrefs::SetInt(LevelKey(userId), newLevel);
    PlayerPrefs::Save();
    if (!*isUpdatingFromCloud)
        PushLevelToCloud(newLevel);
}

void DataModel::SetLevel(int level) {
    const std::string userId = CoinStoreUserId();
    if (userId.empty())
        return;
    // Keeps the level inside the table, so XpAtLevelStart has a threshold for it.
    level = std::clamp(level, 1, kLevelCount);
    DataModel* catalogue = (*instance).Get();
    const int xp = catalogue != nullptr ? catalogue->XpAtLevelStart(level) : 0;
    PlayerPrefs::SetInt(LevelKey(userId), level);
    // Replaces the stored experience with the start of the level, so progress within a level is
    // dropped: setting level 2 stores 11. The two keys are written together so that they agree.
    PlayerPrefs::SetInt(XpKey(userId), xp);
    PlayerPrefs::Save();
    // A level that has just come from the cloud is not sent back to it.
    if (!*isUpdatingFromCloud)
        PushLevelToCloud(level);
}

void DataModel::PushLevelToCloud(int level) {
    if (!CloudSignedIn())
        return;
    SaveLevel(level);
}

}  // namespace sk

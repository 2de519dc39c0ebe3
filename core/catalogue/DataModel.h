#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/GameMode.h"
#include "core/catalogue/GunInfoMB.h"
#include "core/catalogue/Map.h"
#include "core/catalogue/MapID.h"
#include "core/catalogue/TeamID.h"
#include "core/catalogue/WheelItem.h"
#include "platform/base/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Sprite.h"
#include "sandbox/inventory/InventoryCategory.h"

namespace sk {

class ShopItem;

using TemplateList = std::vector<Handle<GameObject>>;
using TemplateDictionary = std::map<std::string, Handle<GameObject>, std::less<>>;

// The long-lived catalogue of everything a player can own, equip or choose,
// with the maps, the team colours and the experience table. It also sends a
// player who is not signed in from the main menu back to the sign-in scene.
// The fields marked "content" are set on the scene object before it wakes.
class DataModel : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "DataModel";
    static constexpr int kLevelCount = 199;

    static WorldStatic<Handle<DataModel>> instance;

    // ---- content ----
    std::vector<InventoryCategory> InventoryCategories;
    std::string gameUrlAndroid;
    std::string gameUrlIOS;
    TemplateList Players;  // the first is the default character
    TemplateList Skins;
    TemplateList Weapons;
    std::optional<TemplateList> WeaponSkins;  // may be unset
    TemplateList Animations;
    TemplateList Vehicles;
    std::vector<WheelItem> Wheels;
    std::vector<Map> Maps;
    std::vector<Map> ZombieMaps;
    TemplateList Bodyguards;
    std::vector<Handle<GunInfoMB>> gunInfos;
    Color teamA_Color{1, 1, 1, 1};
    Color teamB_Color{1, 1, 1, 1};
    Sprite teamA_Icon;
    Sprite teamB_Icon;

    // ---- filled by the catalogue build ----
    TemplateDictionary WeaponsDic;
    TemplateDictionary SkinsDic;
    TemplateDictionary HatsDic;
    TemplateDictionary OtherDic;
    TemplateDictionary ShoesDic;
    TemplateDictionary EyesDic;
    TemplateDictionary SmilesDic;
    TemplateDictionary PacksDic;
    TemplateDictionary SuitsDic;
    TemplateDictionary TailsDic;
    TemplateDictionary VehiclesDic;

    // Experience needed to pass each level: t[i] = 10 + 30 i, 199 entries.
    std::vector<int> levels;

    static WorldStatic<bool> isIOS;
    static WorldStatic<bool> isAndroid;
    // Set once the catalogue is built; cleared with the live instance, so a
    // new sign-in in the same run builds it again.
    static WorldStatic<bool> templatesLoaded;
    static WorldStatic<bool> isUpdatingFromCloud;
    static StaticEvent<> TemplatesLoaded;
    static StaticEvent<int> LoagingProgress;

    void Awake() override;
    Routine StartRoutine() override;
    void OnDestroy() override;

    // ---- lookups (nullptr or nothing when no entry matches) ----
    GameObject* GetPlayerTemplate(std::string_view id) const;
    GameObject* GetWheelTemplate(WheelType type) const;
    GameObject* GetWheelModel(WheelType type) const { return GetWheelTemplate(type); }
    const Map* GetMap(MapID id) const;
    const GunInfo* GetGunInfo(std::string_view gunId) const;
    GunInfo* GetGunInfo(std::string_view gunId);
    GameObject* GetSkinTemplate(std::string_view id) const;
    GameObject* GetWeaponTemplate(std::string_view id) const;
    GameObject* GetVehicleTemplate(std::string_view id) const;
    Color GetTeamColor(TeamID team) const;
    Sprite GetTeamIcon(TeamID team) const;
    const InventoryCategory* GetInventoryCategory(InventoryCategoryType type) const;
    GameObject* GetInventoryObjectTemplate(std::string_view id, InventoryCategoryType type) const;
    GameObject* FindShopTemplateById(std::string_view id) const;
    GameObject* GetBodyguardTemplate(std::string_view id) const;
    std::string GetBodyguardName(std::string_view id) const;
    // The first map of the sorted Maps flagged for `mode`. Modes without a
    // flag, or no flagged map: the first of Maps, else Dust2.
    MapID GetDefaultMapForMode(GameMode mode) const;
    // The maps of Maps flagged for `mode`, in catalogue order.
    std::vector<const Map*> GetMapsForMode(GameMode mode) const;

    // Builds the catalogue unless it is built already.
    void LoadTemplatesOnce();

    // ---- experience and levels ----
    void FillLevelTable();
    // The stored experience of the coin store's user; 0 without one.
    static int GetLocalXp();
    // 1 to 199 by the experience.
    int GetPlayerLevel() const;
    int LevelForXp(int xp) const;
    // The threshold to pass for the next level.
    int GetNextLevelXp() const;
    // Experience at the start of `level` (0 for level 1).
    int XpAtLevelStart(int level) const;
    static void AddXp(int amount);
    // Stores `level` (clamped to 1..199) and the experience at its start;
    // pushes it to the cloud unless it came from there.
    static void SetLevel(int level);
    // Saves {"level": level} in the background (signed in only).
    static void PushLevelToCloud(int level);

    // The first-launch default, map order, inventory stamps and id maps.
    void BuildCatalogue();

    // "PlayerExp_" + user id and "Level_" + user id.
    static std::string XpKey(std::string_view userId);
    static std::string LevelKey(std::string_view userId);

private:
    static std::string CoinStoreUserId();
    // The guard sent the player to "Login": this copy never becomes the
    // instance, so no catalogue built before sign-in outlives the scene.
    bool sentToLogin_ = false;
    void RegisterSignals();
};

// The ShopItem on a template root, or nullptr.
ShopItem* ShopItemOf(const GameObject* object);

}  // namespace sk

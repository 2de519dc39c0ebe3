#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

enum class ArenaID { Location1 = 0, Location3 = 1, Arena2 = 2 };

// Owner of the device-local player settings. Every read goes to the
// preference store and every write goes straight into it; no cache here.
class StorageController : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "StorageController";

    // Preference keys of this class.
    static constexpr const char* kPlayerName = "PlayerName";
    static constexpr const char* kIsFirstLaunch = "IsFirstLaunch";
    static constexpr const char* kIsVibroAllowed = "IsVibroAllowed";
    static constexpr const char* kSelectedArenaId = "SelectedArenaId";
    static constexpr const char* kSelectedPlayer = "SelectedPlayer";
    static constexpr const char* kHat = "Hat";
    static constexpr const char* kEyes = "Eyes";
    static constexpr const char* kSmile = "Smile";
    static constexpr const char* kShoes = "Shoes";
    static constexpr const char* kPack = "Pack";
    static constexpr const char* kSuit = "Suit";
    static constexpr const char* kTail = "Tail";
    static constexpr const char* kEarring = "Earring";
    static constexpr const char* kVehicle = "Vehicle";
    static constexpr const char* kOtherVehicle = "OtherVehicle";
    static constexpr const char* kPet = "Pet";
    static constexpr const char* kHorse = "Horse";
    static constexpr const char* kBodyguard = "Bodyguard";
    static constexpr const char* kWeaponSkinLegacy = "WeaponSkin";
    static constexpr const char* kWeaponSkinPrefix = "WeaponSkin_";
    static constexpr const char* kGunSuffix = "_gun";
    static constexpr const char* kAutoshoot = "Autoshoot";
    static constexpr const char* kMultScore = "mult_score";
    static constexpr const char* kTextureIndexSuffix = "TextureIndex";

    // The world's live instance (empty handle when none).
    static WorldStatic<Handle<StorageController>> instance;

    // Raised at start when a loadout fetched from the cloud should be applied;
    // the loadout sync subscribes to it while it exists.
    static StaticEvent<> ApplyLoadoutRequested;

    bool isDevelopmentBuild = false;
    std::array<std::string, 5> defaultNicknamesEn{"KoKoKo", "General KoKoKo", "Angry Rooster",
                                                  "Boss", "Rudy"};
    std::array<std::string, 8> defaultNicknamesRu{
        "Петушок",          "Генерал КоКоКо", "Сержант Кукареку",  "Злой Петух", "Апасный тип",
        "Перелетный Петух", "Босс",           "Директор курятника"};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsFirstLaunch();
    void SetFirstLaunch(bool firstLaunch);
    void SetSelectedArena(std::string_view arena);
    int IsVibrationAllowed();
    void SetVibrationAllowed(int allowed);
    // The stored nickname; an empty one is replaced by a default nickname.
    std::string GetPlayerName();
    // Stores the name as given and, when signed in, sends it to the cloud.
    void SetPlayerName(std::string_view name);
    std::string PickDefaultNickname();
    std::string GetSelectedPlayer();
    void SetSelectedPlayer(std::string_view id);
    void SetWeaponForPlayerSkin(std::string_view skinId, std::string_view weaponId);
    std::string GetWeaponForPlayerSkin(std::string_view skinId);
    void SetIntPref(std::string_view key, int value);
    int GetIntPref(std::string_view key);
    void IncrementMatchesPlayed();

    static std::string GetHat();
    static std::string GetEyes();
    static std::string GetSmile();
    static std::string GetShoes();
    static std::string GetPack();
    static std::string GetSuit();
    static std::string GetTail();
    static std::string GetEarring();
    static void SetHat(std::string_view id);
    static void SetEyes(std::string_view id);
    static void SetSmile(std::string_view id);
    static void SetShoes(std::string_view id);
    static void SetPack(std::string_view id);
    static void SetSuit(std::string_view id);
    static void SetTail(std::string_view id);
    static void SetEarring(std::string_view id);
    static void SetVehicle(std::string_view id);
    static void SetOtherVehicle(std::string_view id);
    static void SetPet(std::string_view id);
    static void SetHorse(std::string_view id);
    static void SetBodyguard(std::string_view id);
    static std::string GetEquippedWeaponSkinLegacy();
    static std::string GetWeaponSkin(std::string_view weaponId);
    static void SetWeaponSkin(std::string_view weaponId, std::string_view skinId);
    static bool IsAutoshootOn();
    static void SetAutoshoot(bool on);
    static int GetSkinTextureIndex(std::string_view id);
    // By item id; the template form below reads the id of the template's item
    // component (the catalogue's ShopItem): SetSkinTextureIndex<ShopItem>(tmpl, 2).
    static void SetSkinTextureIndex(std::string_view id, int index);
    template <class Item>
    static void SetSkinTextureIndex(GameObject& itemTemplate, int index) {
        if (Item* item = itemTemplate.GetComponent<Item>())
            SetSkinTextureIndex(std::string_view(item->id), index);
    }
};

}  // namespace sk

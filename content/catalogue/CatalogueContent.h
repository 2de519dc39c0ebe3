#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/GunInfo.h"
#include "core/catalogue/Map.h"
#include "core/catalogue/WheelType.h"
#include "platform/base/Color.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

class DataModel;
class LocalStore;
class World;

// The catalogue as data: three JSON files ("items.json", "maps.json",
// "store.json") read into plain records, then turned into templates and the
// fields of a DataModel. The game uses the copies built into the program.
class CatalogueContent {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxTextBytes = 256;

    struct Item {
        std::string id;
        std::string templateName;
        int price = 0;
        bool free = false;
        int openingLevel = 0;
        int experience = 0;
        float scaleForShop = 1.0f;
        bool hidden = false;
        std::string icon;
    };
    struct Weapon {
        Item item;
        GunInfo gun;  // gunId is the item id
    };
    struct WeaponSkinEntry {
        Item item;
        std::string weaponId;
        std::string texture;
    };
    struct Wheel {
        WheelType type = WheelType::Wheel1;
        std::string templateName;
    };
    struct Category {
        std::uint8_t id = 0;
        InventoryCategoryType type = InventoryCategoryType::Props;
        std::string name;
        std::string icon;
        std::vector<Item> items;
    };
    struct Data {
        std::vector<Item> characters;
        std::vector<Weapon> weapons;
        std::vector<WeaponSkinEntry> weaponSkins;
        std::vector<Item> vehicles;
        std::vector<Item> bodyguards;
        std::vector<Wheel> wheels;
        std::vector<Category> inventory;
        std::vector<Map> maps;
        std::vector<Map> zombieMaps;
        Color teamA_Color{1, 1, 1, 1};
        Color teamB_Color{1, 1, 1, 1};
        std::string teamA_Icon;
        std::string teamB_Icon;
        std::string balanceSalt;
        std::string gameUrlAndroid;
        std::string gameUrlIOS;
    };
    struct Result {
        std::optional<Data> data;
        // Each names its file and place, e.g. "items.json: weapons[2].id: missing".
        std::vector<std::string> errors;
        bool ok() const { return data.has_value(); }
    };

    // Any fault in any file fails the whole read; nothing half-read is returned.
    static Result Parse(std::string_view itemsJson, std::string_view mapsJson,
                        std::string_view storeJson);
    // The files built into the program.
    static Result LoadBuiltin();
    // The three files of a folder (each at most kMaxFileBytes).
    static Result LoadFolder(const std::filesystem::path& folder);

    // Finds (or makes, as an empty stub) the template of every entry in the
    // current world, puts the catalogue components on it and fills `model`'s
    // content fields. Call before the model wakes (inside a build scope).
    static void Apply(const Data& data, DataModel& model);
    static void ConfigureStore(const Data& data, LocalStore& store);

    // For scene builders: a "DataModel" object (or "LocalStore") filled from
    // the built-in files, made in the current world. Build it inside the scene
    // builder's build scope so the fields are set before it wakes. A fault in
    // the files is logged and leaves the catalogue empty.
    static DataModel& CreateDataModel();
    static LocalStore& CreateLocalStore();

    // Template names of entries without their own: "<Kind>_<id>".
    static std::string DefaultTemplateName(std::string_view kind, std::string_view id);
};

}  // namespace sk

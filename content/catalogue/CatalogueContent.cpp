/*
 * Turns three JSON texts (items, maps, store) into checked catalogue records and writes those
 * records into a world's templates and the DataModel. Reader collects faults instead of stopping
 * at the first, and Parse hands out data only when no fault was found, so Apply works on complete
 * records. The texts come from the built-in strings or from a folder. CreateDataModel and
 * CreateLocalStore parse the built-in set once per process, fill a new object and only then let it
 * wake.
 */
#include "content/catalogue/CatalogueContent.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/catalogue/CatalogueFiles.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/GunInfoMB.h"
#include "core/catalogue/LocalStore.h"
#include "core/catalogue/ShopItem.h"
#include "core/catalogue/WeaponSkin.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/WorldStatic.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

namespace {

using Json = nlohmann::json;

// A name's position is the number cast to BulletType, so "Arrow" gives 3. The order must follow
// the enum; swapping two names would silently swap their meaning in the files.
constexpr std::array<std::string_view, kBulletTypeCount> kBulletTypeNames = {
    "GunBullet",         "Missile_1",     "Grenade",          "Arrow",       "SmokeGrenade",
    "MolotovGrenade",    "BlasterBullet", "GrenadeGunBullet", "TestGrenade", "Missile_2",
    "TeleportGunBullet", "Present",       "SnowBall",         "Weld",        "Lazer",
    "BTRBullet"};

// Also indexed in the other direction: a wheel without a template name gets its default from the
// entry at its type's number.
constexpr std::array<std::string_view, kWheelTypeCount> kWheelTypeNames = {
    "Wheel1",
    "Wheel2",
    "Wheel3",
    "Wheel4",
    "Wheel5",
    "Wheel6",
    "WheelStockCar",
    "WheelMonster",
    "WheelAPC4x4",
    "NotVis",
    "BikeW1",
    "Bicycle1",
    "LowCar",
    "MonsterWheel2",
    "F1_1",
    "TPaper",
    "WheelBitgem1",
    "WheelProp1",
    "Wheel7",
    "Wheel8",
    "Wheel9",
    "Wheel10",
    "Wheel11",
    "Wheel_A",
    "Wheel_B",
    "Wheel_C",
    "Wheel_D",
    "Wheel_E",
    "Wheel_E2",
    "Wheel_F",
    "Wheel_H",
    "Wheel_I",
    "Wheel_K",
    "Wheel_P",
    "HoverWheel",
    "BikeW2",
    "BikeW3",
    "Wheel_VAZ",
    "WheelHotRod",
    "Wheel_Leonids",
    "WheelWain",
    "CoachWheel",
    "StoneWheel",
    "PinkBikeWheel",
    "Cadillac2Wheel",
    "WheelSunshine",
    "WheelPenelope",
    "WheelSkyline2",
    "WheelPickup",
    "SM_Veh_Soapbox_Racer_03_Wheel_fr",
    "SM_Veh_Scooter_01_Wheel_Back",
    "BTRWheel"};

constexpr std::array<std::string_view, kInventoryCategoryTypeCount> kCategoryNames = {
    "Props", "Vehicles", "Pets", "OtherVehicles", "Horses", "Food", "Plants"};

// Positions are cast to GameMode, so a new mode needs its name at the matching place.
constexpr std::array<std::string_view, kGameModeCount> kGameModeNames = {
    "PvP",         "TeamFight",       "ZombieSurvival",
    "CaptureFlag", "BattleRoyalePvP", "BattleRoyaleTeams",
    "ChickJump",   "ZombieKill",      "Training",
    "OnlyKnifes",  "Duels",           "SniperFight",
    "FreeMode",    "ZombieGrinder",   "Sandbox",
    "PlantBomb",   "PresentFight",    "Tourney",
    "Classic"};

template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    // A plain search with an exact, case-sensitive match, so "pvp" does not find "PvP".
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Reads one file's JSON, collecting every fault with its place.
class Reader {
public:
    // The error list is held by reference and may be shared by several readers, so it must outlive
    // them. The file name is kept to start each message.
    Reader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    std::optional<Json> Parse(std::string_view text) {
        // Checked before parsing, so an oversized text costs no parsing work.
        if (text.size() > CatalogueContent::kMaxFileBytes) {
            Fail("", "file larger than 1 MiB");
            return std::nullopt;
        }
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which the next check reports as an ordinary fault.
        Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            Fail("", "not a JSON object");
            return std::nullopt;
        }
        return doc;
    }

    // Joins file, place and reason, as in "items.json: weapons[2].gun.title: not a string". An
    // empty place is left out together with its colon, for faults that concern the whole file.
    void Fail(const std::string& place, const std::string& what) {
        errors_.push_back(file_ + ": " + (place.empty() ? std::string() : place + ": ") + what);
    }

    // Here `place` is a prefix put directly before the key, so it must be empty or end with a dot:
    // "weapons[0].gun." and "params" give "weapons[0].gun.params". The other readers add the dot
    // themselves. The returned pointer leads into `parent` and is valid only as long as the
    // document lives. Null means nothing to read; an absent optional list gives null without a
    // fault.
    const Json* Array(const Json& parent, const char* key, const std::string& place,
                      bool required = true) {
        auto found = parent.find(key);
        if (found == parent.end()) {
            if (required)
                Fail(place + key, "missing");
            return nullptr;
        }
        if (!found->is_array()) {
            Fail(place + key, "not an array");
            return nullptr;
        }
        if (found->size() > CatalogueContent::kMaxEntries) {
            Fail(place + key, "too many entries");
            return nullptr;
        }
        return &*found;
    }

    // Gives the fallback when the key is absent or its value is unusable. Only an absent optional
    // key passes without a fault.
    std::string Text(const Json& parent, const char* key, const std::string& place, bool required,
                     std::string fallback = {}) {
        auto found = parent.find(key);
        if (found == parent.end()) {
            if (required)
                Fail(place + "." + key, "missing");
            return fallback;
        }
        if (!found->is_string()) {
            Fail(place + "." + key, "not a string");
            return fallback;
        }
        std::string text = found->get<std::string>();
        // The limit counts bytes, so text with multi-byte characters reaches it with fewer
        // characters.
        if (text.size() > CatalogueContent::kMaxTextBytes) {
            Fail(place + "." + key, "longer than 256 bytes");
            return fallback;
        }
        // An empty required text is reported but still returned. Callers test for empty before
        // their own checks, so one mistake does not produce a second message.
        if (required && text.empty())
            Fail(place + "." + key, "empty");
        return text;
    }

    // An absent key quietly gives `fallback`, which is not checked against the range. A value
    // outside min..max is a fault, not clamped.
    int Int(const Json& parent, const char* key, const std::string& place, int fallback,
            int min = 0, int max = 1'000'000) {
        auto found = parent.find(key);
        if (found == parent.end())
            return fallback;
        // JSON written as 5.0 is stored as a floating-point number, so it is refused here even
        // though its value is whole.
        if (!found->is_number_integer()) {
            Fail(place + "." + key, "not a whole number");
            return fallback;
        }
        // Read as 64 bits and compared before narrowing; cast straight to int, 4294967297 would
        // turn into 1 and pass.
        const auto value = found->get<std::int64_t>();
        if (value < min || value > max) {
            Fail(place + "." + key, "out of range");
            return fallback;
        }
        return static_cast<int>(value);
    }

    float Float(const Json& parent, const char* key, const std::string& place, float fallback) {
        auto found = parent.find(key);
        if (found == parent.end())
            return fallback;
        if (!found->is_number()) {
            Fail(place + "." + key, "not a number");
            return fallback;
        }
        const double value = found->get<double>();
        // The limit applies to the magnitude, so negative numbers down to -1e6 are accepted.
        if (!std::isfinite(value) || std::fabs(value) > 1e6) {
            Fail(place + "." + key, "out of range");
            return fallback;
        }
        return static_cast<float>(value);
    }

    bool Bool(const Json& parent, const char* key, const std::string& place, bool fallback) {
        auto found = parent.find(key);
        if (found == parent.end())
            return fallback;
        if (!found->is_boolean()) {
            Fail(place + "." + key, "not true or false");
            return fallback;
        }
        return found->get<bool>();
    }

    // [x, y, z] or [r, g, b, a].
    std::optional<std::vector<float>> Floats(const Json& parent, const char* key,
                                             const std::string& place, std::size_t count) {
        auto found = parent.find(key);
        if (found == parent.end())
            return std::nullopt;
        // The length must match exactly, so callers can index the result up to `count` without
        // checking again.
        if (!found->is_array() || found->size() != count) {
            Fail(place + "." + key, "not an array of " + std::to_string(count) + " numbers");
            return std::nullopt;
        }
        std::vector<float> out;
        for (const Json& v : *found) {
            // A finite double past float's range would read as infinity.
            if (!v.is_number() || !std::isfinite(v.get<double>()) ||
                std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) {
                // The first bad element ends the read, so a list yields one fault and never a
                // partly filled result.
                Fail(place + "." + key, "not an array of " + std::to_string(count) + " numbers");
                return std::nullopt;
            }
            out.push_back(static_cast<float>(v.get<double>()));
        }
        return out;
    }

    template <std::size_t N>
    std::optional<int> Enum(const Json& parent, const char* key, const std::string& place,
                            const std::array<std::string_view, N>& names) {
        // Text has already reported a missing, mistyped or empty name, so the empty case below
        // returns without another fault.
        const std::string name = Text(parent, key, place, true);
        if (name.empty())
            return std::nullopt;
        auto index = IndexOf(names, name);
        if (!index)
            Fail(place + "." + key, "unknown value \"" + name + "\"");
        // Empty for an unknown name; callers then keep the default value of their field.
        return index;
    }

    bool IsObject(const Json& value, const std::string& place) {
        if (!value.is_object()) {
            Fail(place, "not an object");
            return false;
        }
        return true;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// Builds the place of a list entry as used in messages: "weapons" and 2 give "weapons[2]".
std::string Place(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Reads the fields that shop entries of all kinds share. A bad field is reported and replaced by
// its default, so the remaining fields are still checked in the same run.
CatalogueContent::Item ReadItem(Reader& r, const Json& entry, const std::string& place,
                                std::string_view kind) {
    CatalogueContent::Item item;
    item.id = r.Text(entry, "id", place, true);
    // The default is built from the id, so the id must be read first: kind "Player" with id "bob"
    // gives "Player_bob".
    item.templateName = r.Text(entry, "template", place, false,
                               CatalogueContent::DefaultTemplateName(kind, item.id));
    item.price = r.Int(entry, "price", place, 0);
    item.free = r.Bool(entry, "free", place, false);
    // The upper bound is the model's level count, so no entry can ask for a level beyond the last.
    item.openingLevel = r.Int(entry, "openingLevel", place, 0, 0, DataModel::kLevelCount);
    item.experience = r.Int(entry, "experience", place, 0);
    item.scaleForShop = r.Float(entry, "scaleForShop", place, 1.0f);
    item.hidden = r.Bool(entry, "hidden", place, false);
    item.icon = r.Text(entry, "icon", place, false);
    return item;
}

// Reads a list of shop entries; ids must be unique within the list.
template <class Entry, class Fn>
std::vector<Entry> ReadItems(Reader& r, const Json& doc, const char* key, std::string_view kind,
                             Fn&& extra) {
    std::vector<Entry> out;
    const Json* list = r.Array(doc, key, "");
    if (list == nullptr)
        return out;
    // Lives for one list only, so a vehicle and a weapon may have the same id.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string place = Place(key, i);
        const Json& entry = (*list)[i];
        if (!r.IsObject(entry, place))
            continue;
        Entry e{};
        CatalogueContent::Item item = ReadItem(r, entry, place, kind);
        // Empty ids were already reported by ReadItem; skipping them here avoids a false "listed
        // twice" when several are empty.
        if (!item.id.empty() && !ids.insert(item.id).second)
            r.Fail(place + ".id", "\"" + item.id + "\" listed twice");
        // `extra` may move from `item`, so the id checks have to come before it. An entry with
        // faults is still added; Parse drops the whole data set later.
        extra(e, item, entry, place);
        out.push_back(std::move(e));
    }
    return out;
}

// Reads the shop lists through ReadItems, then the wheels and the inventory, whose entries have
// other shapes. A missing list is a fault but does not stop the lists after it.
void ReadItemsFile(Reader& r, const Json& doc, CatalogueContent::Data& data) {
    auto plain = [](CatalogueContent::Item& e, CatalogueContent::Item& item, const Json&,
                    const std::string&) { e = std::move(item); };
    data.characters = ReadItems<CatalogueContent::Item>(r, doc, "characters", "Player", plain);
    data.vehicles = ReadItems<CatalogueContent::Item>(r, doc, "vehicles", "Vehicle", plain);
    data.bodyguards = ReadItems<CatalogueContent::Item>(r, doc, "bodyguards", "Bodyguard", plain);
    data.weapons = ReadItems<CatalogueContent::Weapon>(
        r, doc, "weapons", "Weapon",
        [&](CatalogueContent::Weapon& e, CatalogueContent::Item& item, const Json& entry,
            const std::string& place) {
            // `item` is moved from here, so the gun's copies of id, price, free flag and icon are
            // taken from `e.item`.
            e.item = std::move(item);
            e.gun.gunId = e.item.id;
            e.gun.price = e.item.price;
            e.gun.isFreeItem = e.item.free;
            e.gun.gunIcon = Sprite(e.item.icon);
            auto gun = entry.find("gun");
            if (gun == entry.end() || !gun->is_object()) {
                // An absent gun and a gun that is not an object get the same message. The return
                // leaves only this lambda; ReadItems still adds the weapon and goes on to the next
                // one.
                r.Fail(place + ".gun", "missing");
                return;
            }
            const std::string gunPlace = place + ".gun";
            e.gun.gunTitle = r.Text(*gun, "title", gunPlace, false, e.item.id);
            if (auto bullet = r.Enum(*gun, "bulletType", gunPlace, kBulletTypeNames))
                e.gun.bulletType = static_cast<BulletType>(*bullet);
            if (auto spread = r.Floats(*gun, "errorDelta", gunPlace, 3))
                e.gun.errorDelta = Vector3((*spread)[0], (*spread)[1], (*spread)[2]);
            // Array expects the dot at the end of the place, hence the added "." here.
            if (const Json* params = r.Array(*gun, "params", gunPlace + ".")) {
                for (std::size_t i = 0; i < params->size(); ++i) {
                    const std::string p = gunPlace + "." + Place("params", i);
                    const Json& step = (*params)[i];
                    if (!r.IsObject(step, p))
                        continue;
                    GunParams g;
                    g.damage = r.Float(step, "damage", p, 0);
                    g.damagePerSecond = r.Float(step, "damagePerSecond", p, 0);
                    g.firerate = r.Float(step, "firerate", p, 0);
                    g.accurancy = r.Float(step, "accurancy", p, 0);
                    g.upgradePrice = r.Int(step, "upgradePrice", p, 0);
                    // Steps are appended in file order, so the order in the JSON is the order in
                    // gunParams.
                    e.gun.gunParams.push_back(g);
                }
            }
        });
    data.weaponSkins = ReadItems<CatalogueContent::WeaponSkinEntry>(
        r, doc, "weaponSkins", "WeaponSkin",
        [&](CatalogueContent::WeaponSkinEntry& e, CatalogueContent::Item& item, const Json& entry,
            const std::string& place) {
            e.item = std::move(item);
            // Only the presence of the id is checked here. Whether such a weapon exists is left to
            // CheckCrossReferences, which runs after all lists are read.
            e.weaponId = r.Text(entry, "weaponId", place, true);
            e.texture = r.Text(entry, "texture", place, false, e.item.id);
        });

    if (const Json* wheels = r.Array(doc, "wheels", "")) {
        for (std::size_t i = 0; i < wheels->size(); ++i) {
            const std::string place = Place("wheels", i);
            const Json& entry = (*wheels)[i];
            if (!r.IsObject(entry, place))
                continue;
            CatalogueContent::Wheel wheel;
            if (auto type = r.Enum(entry, "type", place, kWheelTypeNames))
                wheel.type = static_cast<WheelType>(*type);
            // Without a template name the type's name is used, so type "LowCar" gives
            // "Wheel_LowCar". If the type was faulty, its default stands in just to let the entry
            // be read to its end.
            wheel.templateName =
                r.Text(entry, "template", place, false,
                       CatalogueContent::DefaultTemplateName(
                           "Wheel", kWheelTypeNames[static_cast<std::size_t>(wheel.type)]));
            data.wheels.push_back(std::move(wheel));
        }
    }

    if (const Json* categories = r.Array(doc, "inventory", "")) {
        // Declared outside the category loop, so an item id must be unique in the whole inventory
        // and not just within its category.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < categories->size(); ++i) {
            const std::string place = Place("inventory", i);
            const Json& entry = (*categories)[i];
            if (!r.IsObject(entry, place))
                continue;
            CatalogueContent::Category category;
            // The range 0..255 is exactly what std::uint8_t holds, so the cast loses nothing.
            category.id = static_cast<std::uint8_t>(r.Int(entry, "id", place, 0, 0, 255));
            if (auto type = r.Enum(entry, "type", place, kCategoryNames))
                category.type = static_cast<InventoryCategoryType>(*type);
            category.name = r.Text(entry, "name", place, false);
            category.icon = r.Text(entry, "icon", place, false);
            if (const Json* items = r.Array(entry, "items", place + ".")) {
                for (std::size_t j = 0; j < items->size(); ++j) {
                    const std::string itemPlace = place + "." + Place("items", j);
                    if (!r.IsObject((*items)[j], itemPlace))
                        continue;
                    CatalogueContent::Item item = ReadItem(r, (*items)[j], itemPlace, "Inventory");
                    if (!item.id.empty() && !ids.insert(item.id).second)
                        r.Fail(itemPlace + ".id", "\"" + item.id + "\" listed twice");
                    category.items.push_back(std::move(item));
                }
            }
            data.inventory.push_back(std::move(category));
        }
    }
}

// `seen` belongs to the caller and is passed on from list to list, which makes a map id unique
// across all lists read with the same set.
std::vector<Map> ReadMaps(Reader& r, const Json& doc, const char* key, std::set<MapID>& seen) {
    std::vector<Map> out;
    const Json* list = r.Array(doc, key, "");
    if (list == nullptr)
        return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string place = Place(key, i);
        const Json& entry = (*list)[i];
        if (!r.IsObject(entry, place))
            continue;
        Map map;
        const std::string id = r.Text(entry, "id", place, true);
        // An unknown id is a fault unless it is empty, which Text has already reported. Reading
        // goes on either way to find faults in the other fields.
        if (auto mapId = MapIDFromName(id)) {
            map.mapID = *mapId;
            if (!seen.insert(*mapId).second)
                r.Fail(place + ".id", "\"" + id + "\" listed twice");
        } else if (!id.empty()) {
            r.Fail(place + ".id", "unknown map \"" + id + "\"");
        }
        map.name = r.Text(entry, "name", place, false, id);
        map.icon = Sprite(r.Text(entry, "icon", place, false));
        // Unlike prices, the order may be negative, so a map can be placed before those with the
        // default 0.
        map.order = r.Int(entry, "order", place, 0, -1'000'000, 1'000'000);
        map.isZombie = r.Bool(entry, "zombie", place, false);
        // The list is optional: a map without "modes" gets no modes and no fault.
        if (const Json* modes = r.Array(entry, "modes", place + ".", false)) {
            for (std::size_t j = 0; j < modes->size(); ++j) {
                const std::string modePlace = place + "." + Place("modes", j);
                const Json& mode = (*modes)[j];
                std::optional<int> index;
                // A value that is not a string leaves `index` empty and so ends in the same fault
                // as an unknown name.
                if (mode.is_string())
                    index = IndexOf(kGameModeNames, mode.get<std::string>());
                if (!index) {
                    r.Fail(modePlace, "not a game mode name");
                    continue;
                }
                const GameMode gameMode = static_cast<GameMode>(*index);
                map.compModes.push_back(gameMode);
                // FlagFor gives a pointer to the bool member of Map that stands for this mode. The
                // mode is thus recorded twice, in compModes and as a flag, and a null pointer, for
                // a mode without a flag, is a fault.
                if (bool Map::*flag = Map::FlagFor(gameMode))
                    map.*flag = true;
                else
                    r.Fail(modePlace, "mode has no map flag");
            }
        }
        out.push_back(std::move(map));
    }
    return out;
}

void ReadMapsFile(Reader& r, const Json& doc, CatalogueContent::Data& data) {
    // One set for both lists, so a map cannot be listed under "maps" and again under "zombieMaps".
    std::set<MapID> seen;
    data.maps = ReadMaps(r, doc, "maps", seen);
    data.zombieMaps = ReadMaps(r, doc, "zombieMaps", seen);
    auto teams = doc.find("teams");
    // The teams come last, so returning here skips only them; the map lists have been read and
    // checked.
    if (teams == doc.end() || !teams->is_object()) {
        r.Fail("teams", "missing");
        return;
    }
    auto team = [&](const char* key, Color& color, std::string& icon) {
        auto found = teams->find(key);
        const std::string place = std::string("teams.") + key;
        if (found == teams->end() || !found->is_object()) {
            r.Fail(place, "missing");
            return;
        }
        // Floats is silent about an absent key, so the else branch is what makes the colour
        // required. The icon stays optional.
        if (auto c = r.Floats(*found, "color", place, 4))
            color = Color((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
        else
            r.Fail(place + ".color", "missing");
        icon = r.Text(*found, "icon", place, false);
    };
    team("teamA", data.teamA_Color, data.teamA_Icon);
    team("teamB", data.teamB_Color, data.teamB_Icon);
}

void ReadStoreFile(Reader& r, const Json& doc, CatalogueContent::Data& data) {
    data.balanceSalt = r.Text(doc, "balanceSalt", "store", true);
    // The length must match exactly, because LocalStore fixes the length of its salt.
    if (data.balanceSalt.size() != LocalStore::kBalanceSaltLength)
        r.Fail("store.balanceSalt", "must be 26 characters");
    for (char c : data.balanceSalt) {
        // The range 0x21 to 0x7e leaves out the space (0x20) and the delete character (0x7f). The
        // loop stops at the first bad character, so a salt gives at most one fault of this kind.
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) {
            r.Fail("store.balanceSalt", "must be printable ASCII");
            break;
        }
    }
    data.gameUrlAndroid = r.Text(doc, "gameUrlAndroid", "store", false);
    data.gameUrlIOS = r.Text(doc, "gameUrlIOS", "store", false);
}

// Template names must not collide across kinds, weapon skins name real
// weapons: the checks that need the whole catalogue.
void CheckCrossReferences(Reader& r, const CatalogueContent::Data& data) {
    std::set<std::string> weapons;
    for (const auto& weapon : data.weapons)
        weapons.insert(weapon.item.id);
    for (std::size_t i = 0; i < data.weaponSkins.size(); ++i) {
        const auto& skin = data.weaponSkins[i];
        // A skin without a weapon id was reported while reading, so only ids that are present are
        // looked up.
        if (!skin.weaponId.empty() && weapons.count(skin.weaponId) == 0)
            r.Fail(Place("weaponSkins", i) + ".weaponId", "no weapon \"" + skin.weaponId + "\"");
    }
    std::set<std::string> names;
    // All kinds claim names from one set because Apply finds templates by name alone. If a
    // character and a weapon had the same template name, both would land on one object and the
    // later one would overwrite the shop data of the first.
    auto claim = [&](const std::string& name, const std::string& place) {
        if (!names.insert(name).second)
            r.Fail(place + ".template", "\"" + name + "\" used twice");
    };
    for (std::size_t i = 0; i < data.characters.size(); ++i)
        claim(data.characters[i].templateName, Place("characters", i));
    for (std::size_t i = 0; i < data.weapons.size(); ++i)
        claim(data.weapons[i].item.templateName, Place("weapons", i));
    for (std::size_t i = 0; i < data.weaponSkins.size(); ++i)
        claim(data.weaponSkins[i].item.templateName, Place("weaponSkins", i));
    for (std::size_t i = 0; i < data.vehicles.size(); ++i)
        claim(data.vehicles[i].templateName, Place("vehicles", i));
    for (std::size_t i = 0; i < data.bodyguards.size(); ++i)
        claim(data.bodyguards[i].templateName, Place("bodyguards", i));
    // Inventory items claim their names too, with both indexes in the place, such as
    // "inventory[1].items[0]".
    for (std::size_t i = 0; i < data.inventory.size(); ++i) {
        for (std::size_t j = 0; j < data.inventory[i].items.size(); ++j)
            claim(data.inventory[i].items[j].templateName,
                  Place("inventory", i) + "." + Place("items", j));
    }
    if (data.characters.empty())
        r.Fail("characters", "needs at least the default character");
    if (data.wheels.empty())
        r.Fail("wheels", "needs at least one wheel");
}

// A template that the world already has under this name is extended rather than replaced, so its
// existing components stay in place.
GameObject& FindOrMakeTemplate(World& world, const std::string& name) {
    if (GameObject* existing = world.templates().Find(name))
        return *existing;
    return world.templates().Create(name);
}

// Looks before adding, so applying the catalogue again updates the component instead of adding a
// second one.
template <class T>
T& Ensure(GameObject& object) {
    if (T* existing = object.GetComponent<T>())
        return *existing;
    return object.AddComponent<T>();
}

// Writes every shared shop field, including defaults, so values left from an earlier Apply do not
// survive. The caller gets the root to add what its kind needs.
GameObject& MakeItem(World& world, const CatalogueContent::Item& entry) {
    GameObject& root = FindOrMakeTemplate(world, entry.templateName);
    ShopItem& item = Ensure<ShopItem>(root);
    item.id = entry.id;
    item.price = entry.price;
    item.isFreeGood = entry.free;
    item.openingLevel = entry.openingLevel;
    item.experience = entry.experience;
    item.scaleForShop = entry.scaleForShop;
    item.isHiddenItem = entry.hidden;
    item.icon = Sprite(entry.icon);
    return root;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The overload with an error code reports a missing file without throwing. The size is tested
    // before the read, so a huge file is never loaded into memory.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path.filename().string() + ": cannot be read";
        return std::nullopt;
    }
    if (size > CatalogueContent::kMaxFileBytes) {
        error = path.filename().string() + ": file larger than 1 MiB";
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are on disk, with no line-end conversion.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read from the buffer directly and leave the stream's state alone, so this
    // mainly catches a file that could not be opened.
    if (!in.good() && !in.eof()) {
        error = path.filename().string() + ": cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Joins kind and id with an underscore. The kind keeps equal ids in different lists apart:
// "Vehicle" and "Weapon" with id "x" give "Vehicle_x" and "Weapon_x".
std::string CatalogueContent::DefaultTemplateName(std::string_view kind, std::string_view id) {
    return std::string(kind) + "_" + std::string(id);
}

CatalogueContent::Result CatalogueContent::Parse(std::string_view itemsJson,
                                                 std::string_view mapsJson,
                                                 std::string_view storeJson) {
    Result result;
    Data data;
    // The three readers write to the same error list, so one call reports the faults of all files,
    // in the order items, maps, store.
    Reader items("items.json", result.errors);
    Reader maps("maps.json", result.errors);
    Reader store("store.json", result.errors);
    if (auto doc = items.Parse(itemsJson)) {
        ReadItemsFile(items, *doc, data);
        // Needs only the item lists, so it runs even when the other two texts are broken, but not
        // when the items could not be parsed.
        CheckCrossReferences(items, data);
    }
    if (auto doc = maps.Parse(mapsJson))
        ReadMapsFile(maps, *doc, data);
    if (auto doc = store.Parse(storeJson))
        ReadStoreFile(store, *doc, data);
    // All or nothing: a single fault in any file leaves `data` unset, and callers never see a
    // half-read catalogue.
    if (result.errors.empty())
        result.data = std::move(data);
    return result;
}

CatalogueContent::Result CatalogueContent::LoadBuiltin() {
    return Parse(detail::kCatalogueItemsJson, detail::kCatalogueMapsJson,
                 detail::kCatalogueStoreJson);
}

// Reads all files before parsing any, and carries on after a failure so that every unreadable file
// is named at once.
CatalogueContent::Result CatalogueContent::LoadFolder(const std::filesystem::path& folder) {
    Result result;
    std::array<std::string, 3> texts;
    const std::array<const char*, 3> names = {"items.json", "maps.json", "store.json"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string error;
        auto text = ReadFile(folder / names[i], error);
        if (!text) {
            result.errors.push_back(error);
            continue;
        }
        texts[i] = std::move(*text);
    }
    // Parsing now would see an empty text for each unread file and add a misleading "not a JSON
    // object".
    if (!result.errors.empty())
        return result;
    return Parse(texts[0], texts[1], texts[2]);
}

// Fills the model from records that Parse has accepted, without checking them again. `data` is
// only read, so the same records can serve several models.
void CatalogueContent::Apply(const Data& data, DataModel& model) {
    World& world = model.world();
    World::Scope scope(world);
    // The lists below are filled by appending, so they are emptied first; a second Apply would
    // otherwise double them.
    model.Players.clear();
    model.Weapons.clear();
    model.Vehicles.clear();
    model.Bodyguards.clear();
    model.Wheels.clear();
    model.InventoryCategories.clear();
    for (const Item& entry : data.characters)
        model.Players.push_back(&MakeItem(world, entry));
    model.gunInfos.clear();
    for (const Weapon& entry : data.weapons) {
        GameObject& root = MakeItem(world, entry.item);
        // Weapons and gunInfos grow together, one entry each per weapon, so the same index in both
        // refers to the same weapon.
        GunInfoMB& info = Ensure<GunInfoMB>(root);
        info.gunInfo = entry.gun;
        model.Weapons.push_back(&root);
        model.gunInfos.push_back(&info);
    }
    TemplateList skins;
    for (const WeaponSkinEntry& entry : data.weaponSkins) {
        GameObject& root = MakeItem(world, entry.item);
        WeaponSkin& skin = Ensure<WeaponSkin>(root);
        skin.weaponId = entry.weaponId;
        skin.skinTexture = std::make_shared<Texture2D>(entry.texture);
        skins.push_back(&root);
    }
    // The skins are collected apart and assigned as a whole, which replaces the old list; that is
    // why WeaponSkins is not cleared above.
    model.WeaponSkins = std::move(skins);
    for (const Item& entry : data.vehicles)
        model.Vehicles.push_back(&MakeItem(world, entry));
    for (const Item& entry : data.bodyguards)
        model.Bodyguards.push_back(&MakeItem(world, entry));
    // Wheels are not shop items: they get the bare template paired with its type and no ShopItem.
    for (const Wheel& entry : data.wheels)
        model.Wheels.push_back({entry.type, &FindOrMakeTemplate(world, entry.templateName)});
    for (const Category& entry : data.inventory) {
        InventoryCategory category;
        category.id = entry.id;
        category.categoryType = entry.type;
        category.name = entry.name;
        category.icon = Sprite(entry.icon);
        // A category keeps pointers to the InventoryObject components rather than to the roots, so
        // the component must exist before it is listed.
        for (const Item& item : entry.items)
            category.items.push_back(&Ensure<InventoryObject>(MakeItem(world, item)));
        model.InventoryCategories.push_back(std::move(category));
    }
    model.Maps = data.maps;
    model.ZombieMaps = data.zombieMaps;
    model.teamA_Color = data.teamA_Color;
    model.teamB_Color = data.teamB_Color;
    model.teamA_Icon = Sprite(data.teamA_Icon);
    model.teamB_Icon = Sprite(data.teamB_Icon);
    model.gameUrlAndroid = data.gameUrlAndroid;
    model.gameUrlIOS = data.gameUrlIOS;
}

namespace {

// Parsed once per process; the records are never changed afterwards.
const CatalogueContent::Result& BuiltinOnce() {
    // A failed result is kept as well, so the built-in texts are not parsed again and each later
    // caller logs the same faults.
    static const CatalogueContent::Result result = CatalogueContent::LoadBuiltin();
    return result;
}

// Makes an object in the current world. Outside of building, it is put to sleep before any
// component is added, so that a component cannot wake with its fields unset.
GameObject& NewObject(const char* name) {
    World& world = detail::CurrentWorldOrDie();
    GameObject& object = world.CreateGameObject(name);
    if (!world.building())
        object.SetActive(false);  // woken below, once its fields are set
    return object;
}

void ReportFaults(const CatalogueContent::Result& result) {
    for (const std::string& error : result.errors)
        Debug::LogError("[CatalogueContent] " + error);
}

}  // namespace

DataModel& CatalogueContent::CreateDataModel() {
    GameObject& object = NewObject(DataModel::kObjectName);
    // Remembers whether NewObject put the object to sleep. While the world is building the object
    // stays active, and this function leaves its state alone.
    const bool wake = !object.activeSelf();
    DataModel& model = object.AddComponent<DataModel>();
    const Result& content = BuiltinOnce();
    // With faults the model is still returned, but without catalogue content; the log holds the
    // reasons.
    if (content.ok())
        Apply(*content.data, model);
    else
        ReportFaults(content);
    // Must come after Apply, so that the model finds its lists filled when it wakes.
    if (wake)
        object.SetActive(true);
    return model;
}

// Follows the same order as CreateDataModel: create asleep, add the component, configure, wake.
// The store must have its salt before it wakes.
LocalStore& CatalogueContent::CreateLocalStore() {
    GameObject& object = NewObject(LocalStore::kObjectName);
    const bool wake = !object.activeSelf();
    LocalStore& store = object.AddComponent<LocalStore>();
    const Result& content = BuiltinOnce();
    if (content.ok())
        ConfigureStore(*content.data, store);
    else
        ReportFaults(content);
    if (wake)
        object.SetActive(true);
    return store;
}

// Takes only the salt; the game addresses read from the same file go to the DataModel in Apply.
void CatalogueContent::ConfigureStore(const Data& data, LocalStore& store) {
    store.balanceSalt = data.balanceSalt;
}

}  // namespace sk

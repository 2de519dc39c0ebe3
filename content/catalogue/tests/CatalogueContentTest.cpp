/*
 * Checks the catalogue reader from raw JSON text up to live game objects. Plain tests read the
 * built-in files, a data folder or small hand-made JSON and look at the records or error texts
 * that come back. The fixture goes further: it applies the built-in records to a DataModel in a
 * test world and looks the entries up again through the model. Whatever is filled by hand here
 * follows one order: object switched off, component added, fields filled, object switched on,
 * because the model and the store read their fields when they wake.
 */
#include "content/catalogue/CatalogueContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/catalogue/ShopItem.h"
#include "core/catalogue/WeaponSkin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Parsed once, on the first call, and kept for the whole run, so the tests share one read-only
// copy and references into it stay valid between them.
const CatalogueContent::Data& Builtin() {
    static const CatalogueContent::Result result = CatalogueContent::LoadBuiltin();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    return *result.data;
}

// One error per line, and an empty string for no errors. Serves both as failure text and as the
// text searched for an expected error.
std::string Joined(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors)
        out += e + "\n";
    return out;
}

// Compares the two sources by their number of maps and weapons. The built-in copy is asserted
// first because Builtin() dereferences the parsed data.
TEST(CatalogueContentTest, BuiltinCopyMatchesTheDataFolder) {
    ASSERT_TRUE(CatalogueContent::LoadBuiltin().ok());
    CatalogueContent::Result folder = CatalogueContent::LoadFolder(SK_CATALOGUE_DATA_DIR);
    ASSERT_TRUE(folder.ok()) << Joined(folder.errors);
    EXPECT_EQ(folder.data->maps.size(), Builtin().maps.size());
    EXPECT_EQ(folder.data->weapons.size(), Builtin().weapons.size());
}

// Both map lists are counted into one table, so a map that stands in both gets 2 and fails just as
// one listed twice in the same list does.
TEST(CatalogueContentTest, EveryMapMemberHasOneRecordAndEveryModeTwoMaps) {
    const CatalogueContent::Data& data = Builtin();
    std::map<MapID, int> records;
    for (const Map& map : data.maps)
        ++records[map.mapID];
    for (const Map& map : data.zombieMaps)
        ++records[map.mapID];
    // Walks the enum rather than the table: operator[] yields 0 for a map without a record, so a
    // newly added MapID fails here until the data has an entry for it.
    for (int i = 0; i < kMapIDCount; ++i)
        EXPECT_EQ(records[static_cast<MapID>(i)], 1) << kMapIDNames[static_cast<std::size_t>(i)];

    for (int m = 0; m < kGameModeCount; ++m) {
        const GameMode mode = static_cast<GameMode>(m);
        // Modes without a compatibility flag cannot be named by a map record (Parse refuses them),
        // so they are left out of the count.
        if (Map::FlagFor(mode) == nullptr)
            continue;
        // Only the ordinary maps count towards the two; zombie maps do not help a mode to pass.
        int maps = 0;
        for (const Map& map : data.maps)
            maps += map.IsCompatible(mode) ? 1 : 0;
        EXPECT_GE(maps, 2) << "mode " << m;
    }
    for (const Map& map : data.zombieMaps)
        EXPECT_TRUE(map.isZombie) << map.name;
}

class AppliedCatalogueTest : public ::testing::Test {
protected:
    // The object is switched off before the component is added, so the model does not wake with
    // empty fields. Apply fills them, SetActive(true) lets it wake, and the world is then stepped
    // until the templates are reported as loaded. Each test therefore starts with a model ready
    // for lookups.
    AppliedCatalogueTest() : scope(harness.world()) {
        GameObject& object = GameObject::Create(DataModel::kObjectName);
        object.SetActive(false);
        model = &object.AddComponent<DataModel>();
        CatalogueContent::Apply(Builtin(), *model);
        object.SetActive(true);
        harness.StepUntil([] { return *DataModel::templatesLoaded; }, 10);
    }
    // Declaration order matters: the scope is built from the harness's world, so the harness must
    // be constructed first and destroyed last.
    sk::testing::WorldHarness harness;
    World::Scope scope;
    DataModel* model = nullptr;
};

TEST_F(AppliedCatalogueTest, EveryCatalogueIdResolvesToItsTemplate) {
    const CatalogueContent::Data& data = Builtin();
    ASSERT_TRUE(*DataModel::templatesLoaded);
    // An ASSERT inside this lambda returns from the lambda alone, so one bad entry is reported and
    // the loops go on to the next. The lookup must give the very object registered under the
    // entry's template name, not merely one with equal fields.
    auto check = [&](const CatalogueContent::Item& entry, GameObject* found, const char* kind) {
        ASSERT_NE(found, nullptr) << kind << " " << entry.id;
        EXPECT_EQ(found, harness.world().templates().Find(entry.templateName)) << entry.id;
        ShopItem* item = found->GetComponent<ShopItem>();
        ASSERT_NE(item, nullptr) << entry.id;
        EXPECT_EQ(item->id, entry.id);
        EXPECT_EQ(item->price, entry.price);
    };
    // An empty id stands for the default character, which is the first one listed. This is why
    // Parse refuses an empty character list.
    EXPECT_EQ(model->GetPlayerTemplate(""), model->GetPlayerTemplate(data.characters[0].id));
    for (const auto& entry : data.characters)
        check(entry, model->GetPlayerTemplate(entry.id), "character");
    for (const auto& entry : data.weapons) {
        check(entry.item, model->GetWeaponTemplate(entry.item.id), "weapon");
        const GunInfo* gun = model->GetGunInfo(entry.item.id);
        ASSERT_NE(gun, nullptr) << entry.item.id;
        EXPECT_GT(gun->GetLevelCount(), 0) << entry.item.id;
    }
    for (const auto& entry : data.weaponSkins) {
        GameObject* skin = model->GetSkinTemplate(entry.item.id);
        check(entry.item, skin, "weapon skin");
        // The weapon id is read from the component on the template, not from the record, so this
        // also shows that Apply carried it over.
        EXPECT_NE(model->GetWeaponTemplate(skin->GetComponent<WeaponSkin>()->weaponId), nullptr);
    }
    for (const auto& entry : data.vehicles)
        check(entry, model->GetVehicleTemplate(entry.id), "vehicle");
    for (const auto& entry : data.bodyguards)
        check(entry, model->GetBodyguardTemplate(entry.id), "bodyguard");
    for (const auto& category : data.inventory) {
        for (const auto& entry : category.items) {
            check(entry, model->GetInventoryObjectTemplate(entry.id, category.type), "inventory");
            // A search by id alone must end at the same template as the search by id and category.
            EXPECT_EQ(model->FindShopTemplateById(entry.id),
                      model->GetInventoryObjectTemplate(entry.id, category.type));
        }
    }
    // Every category type needs an entry, including one that the loop above would not notice
    // because the data leaves it out.
    for (int t = 0; t < kInventoryCategoryTypeCount; ++t)
        EXPECT_NE(model->GetInventoryCategory(static_cast<InventoryCategoryType>(t)), nullptr) << t;
    for (const auto& wheel : data.wheels)
        EXPECT_EQ(model->GetWheelTemplate(wheel.type),
                  harness.world().templates().Find(wheel.templateName));
    EXPECT_NE(model->GetWheelTemplate(WheelType::BTRWheel), nullptr);  // falls back to the first
    const MapID teamFight = model->GetDefaultMapForMode(GameMode::TeamFight);
    ASSERT_NE(model->GetMap(teamFight), nullptr);
    EXPECT_TRUE(model->GetMap(teamFight)->teamFightCompatible);
    // Maps are held by descending order value, with ties allowed. Starting at 1 keeps i - 1 in
    // range.
    for (std::size_t i = 1; i < model->Maps.size(); ++i)
        EXPECT_GE(model->Maps[i - 1].order, model->Maps[i].order);
}

// The salt is set while the object is still off, so the store wakes with it in place; a warning
// about the salt in the log would mean that it did not.
TEST_F(AppliedCatalogueTest, ConfiguresTheCoinStoreSalt) {
    GameObject& object = GameObject::Create(LocalStore::kObjectName);
    object.SetActive(false);
    LocalStore& store = object.AddComponent<LocalStore>();
    CatalogueContent::ConfigureStore(Builtin(), store);
    object.SetActive(true);
    EXPECT_EQ(store.balanceSalt.size(), LocalStore::kBalanceSaltLength);
    EXPECT_FALSE(harness.world().log().Contains("balance salt", LogLevel::Warning));
}

// Uses its own world because the template has to exist before Apply runs, and the fixture applies
// the catalogue in its constructor. The name has the "<Kind>_<id>" form for the id "chicken".
TEST(CatalogueContentTest, AnExistingTemplateIsKeptAndGetsItsCatalogueEntry) {
    sk::testing::WorldHarness harness;
    World::Scope scope(harness.world());
    GameObject& existing = harness.world().templates().Create("Player_chicken");
    existing.AddComponent<WeaponSkin>();  // stands for the parts another library built
    GameObject& object = GameObject::Create(DataModel::kObjectName);
    object.SetActive(false);
    DataModel& model = object.AddComponent<DataModel>();
    CatalogueContent::Apply(Builtin(), model);
    ASSERT_FALSE(model.Players.empty());
    // Same address means the template was reused, not replaced; the component put on it earlier
    // must still be there beside the new ShopItem.
    EXPECT_EQ(model.Players.front().Get(), &existing);
    EXPECT_NE(existing.GetComponent<WeaponSkin>(), nullptr);
    ASSERT_NE(existing.GetComponent<ShopItem>(), nullptr);
    EXPECT_EQ(existing.GetComponent<ShopItem>()->id, "chicken");
}

// The three texts are first shown to parse as they stand, so the error in each case comes from the
// one change made to them.
TEST(CatalogueContentTest, FaultyFilesAreRefusedWithTheirPlace) {
    const std::string items = R"({"characters":[{"id":"a"}],"weapons":[],"weaponSkins":[],
        "vehicles":[],"bodyguards":[],"wheels":[{"type":"Wheel1"}],"inventory":[]})";
    const std::string maps = R"({"teams":{"teamA":{"color":[1,0,0,1]},"teamB":{"color":[0,0,1,1]}},
        "maps":[{"id":"Dust2","modes":["TeamFight"]}],"zombieMaps":[]})";
    const std::string store = R"({"balanceSalt":"abcdefghijklmnopqrstuvwxyz"})";
    ASSERT_TRUE(CatalogueContent::Parse(items, maps, store).ok())
        << Joined(CatalogueContent::Parse(items, maps, store).errors);

    // Changes the first match only. A pattern that no longer occurs fails the test instead of
    // quietly leaving a valid text in the case.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string items, maps, store;
        const char* error;
    };
    // Each row spoils one file and keeps the others valid. In "twice" the second entry has its own
    // template name, so only the id clashes. "map twice" puts Dust2 in the other list, since ids
    // are unique across both. 1e39 is a valid JSON number but exceeds the float maximum of about
    // 3.4e38. Dropping "xyz" leaves 23 of the 26 salt characters. Trailing spaces are legal JSON,
    // so in "too large" the size alone is at fault.
    const Case cases[] = {
        {"not json", "{", maps, store, "items.json: not a JSON object"},
        {"missing id", replace(items, R"({"id":"a"})", "{}"), maps, store,
         "items.json: characters[0].id: missing"},
        {"twice", replace(items, R"({"id":"a"})", R"({"id":"a"},{"id":"a","template":"x"})"), maps,
         store, "items.json: characters[1].id: \"a\" listed twice"},
        {"no default character", replace(items, R"({"id":"a"})", ""), maps, store,
         "items.json: characters: needs at least the default character"},
        {"wrong type", replace(items, R"({"id":"a"})", R"({"id":"a","price":"ten"})"), maps, store,
         "items.json: characters[0].price: not a whole number"},
        {"negative price", replace(items, R"({"id":"a"})", R"({"id":"a","price":-5})"), maps, store,
         "items.json: characters[0].price: out of range"},
        {"skin without weapon",
         replace(items, R"("weaponSkins":[])", R"("weaponSkins":[{"id":"s","weaponId":"ak"}])"),
         maps, store, "items.json: weaponSkins[0].weaponId: no weapon \"ak\""},
        {"unknown wheel", replace(items, "Wheel1", "Wheel99"), maps, store,
         "items.json: wheels[0].type: unknown value \"Wheel99\""},
        {"unknown map", items, replace(maps, "Dust2", "Dust9"), store,
         "maps.json: maps[0].id: unknown map \"Dust9\""},
        {"map twice", items,
         replace(maps, R"("zombieMaps":[])", R"("zombieMaps":[{"id":"Dust2"}])"), store,
         "maps.json: zombieMaps[0].id: \"Dust2\" listed twice"},
        {"unknown mode", items, replace(maps, "TeamFight", "Fight"), store,
         "maps.json: maps[0].modes[0]: not a game mode name"},
        {"mode without flag", items, replace(maps, "TeamFight", "Tourney"), store,
         "maps.json: maps[0].modes[0]: mode has no map flag"},
        {"bad colour", items, replace(maps, "[1,0,0,1]", "[1,0]"), store,
         "maps.json: teams.teamA.color: not an array of 4 numbers"},
        {"colour beyond float", items, replace(maps, "[1,0,0,1]", "[1e39,0,0,1]"), store,
         "maps.json: teams.teamA.color: not an array of 4 numbers"},
        {"short salt", items, maps, replace(store, "xyz", ""),
         "store.json: store.balanceSalt: must be 26 characters"},
        {"too large", items + std::string(CatalogueContent::kMaxFileBytes, ' '), maps, store,
         "items.json: file larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        CatalogueContent::Result result = CatalogueContent::Parse(c.items, c.maps, c.store);
        EXPECT_FALSE(result.ok()) << c.name;
        // Looks for the text anywhere in the joined list, so a case may raise further errors
        // without failing.
        EXPECT_NE(Joined(result.errors).find(c.error), std::string::npos) << c.name << ":\n"
                                                                          << Joined(result.errors);
    }
}

TEST(CatalogueContentTest, AMissingFolderNamesTheFile) {
    CatalogueContent::Result result = CatalogueContent::LoadFolder("/nonexistent/catalogue");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errors.front(), "items.json: cannot be read");
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

// Takes the path a real scene takes: the builder runs during LoadSceneNow, and the instances are
// then reached through their static handles.
TEST(CatalogueContentTest, SceneBuildersGetAFilledCatalogueAndStore) {
    sk::testing::WorldHarness harness;
    World::Scope scope(harness.world());
    harness.world().scenes().AddBuilder("Menu", [](World&) {
        CatalogueContent::CreateDataModel();
        CatalogueContent::CreateLocalStore();
    });
    ASSERT_TRUE(harness.world().scenes().LoadSceneNow("Menu"));
    ASSERT_TRUE(harness.StepUntil([] { return *DataModel::templatesLoaded; }, 10));
    DataModel* model = (*DataModel::instance).Get();
    ASSERT_NE(model, nullptr);
    // With one record per MapID, the two lists together have exactly as many entries as the enum.
    EXPECT_EQ(model->Maps.size() + model->ZombieMaps.size(), static_cast<std::size_t>(kMapIDCount));
    ASSERT_NE((*LocalStore::instance).Get(), nullptr);
    EXPECT_EQ((*LocalStore::instance)->balanceSalt.size(), LocalStore::kBalanceSaltLength);

    // Outside a scene build the objects wake filled as well.
    Object::DestroyImmediate(&model->gameObject());
    // The first model is destroyed beforehand, so the new one does not meet a living instance; the
    // old pointer is no longer valid from here on.
    DataModel& again = CatalogueContent::CreateDataModel();
    EXPECT_FALSE(again.Players.empty());
    EXPECT_TRUE(again.gameObject().activeSelf());
}

}  // namespace
}  // namespace sk

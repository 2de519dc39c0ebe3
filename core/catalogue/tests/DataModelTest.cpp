/*
 * Tests the catalogue from its start to its destruction: building the lookup tables once, finding
 * entries by id, sorting maps, stamping inventory objects, choosing the first character and
 * returning a player without a login to the login scene. Most tests fill a DataModel before it
 * wakes, wait until its templates are loaded and then query it. The instance and the loaded flag
 * are reached through DataModel itself, so tests that make several catalogues destroy one and step
 * a frame before they start the next.
 */
#include <gtest/gtest.h>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/WeaponSkin.h"
#include "core/catalogue/tests/CatalogueFixture.h"
#include "core/services/CatalogueSignals.h"
#include "core/session/StorageController.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"

namespace sk::cataloguetest {
namespace {

// The name comes from the id, so a lookup can be checked by either. Flags other than the team
// fight one stay false until a test sets them.
Map MakeMap(MapID id, int order, bool teamFight = false) {
    Map map;
    map.mapID = id;
    map.name = std::string(MapIDName(id));
    map.order = order;
    map.teamFightCompatible = teamFight;
    return map;
}

class DataModelTest : public CatalogueTest {};

TEST_F(DataModelTest, BuildsOnceAndLooksEntriesUpById) {
    GameObject& first = Item("Chicken", "chicken");
    GameObject& second = Item("Duck", "duck");
    GameObject& ak = Item("AK", "ak47");
    GameObject& car = Item("Car", "car1");
    GameObject& gold = Item("GoldAK", "ak_gold");
    // The skin's own id is "ak_gold"; weaponId names the weapon it belongs to and is not the key
    // used below.
    gold.AddComponent<WeaponSkin>().weaponId = "ak47";
    GameObject& red = Item("RedAK", "ak_gold");  // same id: the later entry wins
    GameObject& guard = Item("Guard", "guard1");
    GameObject& gun = world().templates().Create("AKInfo");
    GunInfoMB& info = gun.AddComponent<GunInfoMB>();
    info.gunInfo.gunId = "ak47";
    // The first number, 12.5, is what GetDamage returns below.
    info.gunInfo.gunParams.push_back({12.5f, 100, 0.1f, 70, 0});

    int built = 0;
    // Subscribed before the catalogue starts, or the first build would go uncounted.
    DataModel::TemplatesLoaded.Subscribe([&] { ++built; });
    DataModel& model = StartedCatalogue([&](DataModel& m) {
        m.Players = {&first, &second};
        m.Weapons = {&ak};
        m.Vehicles = {&car};
        m.WeaponSkins = TemplateList{&gold, &red};
        m.Bodyguards = {&guard};
        m.gunInfos = {&info};
    });
    EXPECT_EQ(built, 1);
    EXPECT_EQ((*DataModel::instance).Get(), &model);
    // A repeated call must not build again, so the counter stays at 1.
    model.LoadTemplatesOnce();
    EXPECT_EQ(built, 1);

    // An empty player id falls back to the first character in the list, while an unknown id such
    // as "goose" gives null.
    EXPECT_EQ(model.GetPlayerTemplate(""), &first);
    EXPECT_EQ(model.GetPlayerTemplate("duck"), &second);
    EXPECT_EQ(model.GetPlayerTemplate("goose"), nullptr);
    EXPECT_EQ(model.GetWeaponTemplate("ak47"), &ak);
    EXPECT_EQ(model.GetVehicleTemplate("car1"), &car);
    EXPECT_EQ(model.GetSkinTemplate("ak_gold"), &red);
    // An empty skin id means no skin and gives null without a warning. The log is checked before
    // the "nope" lookup, because that one does write the warning.
    EXPECT_EQ(model.GetSkinTemplate(""), nullptr);
    EXPECT_FALSE(Logged("не найден", LogLevel::Warning));
    EXPECT_EQ(model.GetSkinTemplate("nope"), nullptr);
    EXPECT_TRUE(
        Logged("[DataModel] Ошибка: ID 'nope' не найден в словаре SkinsDic. Возвращен null.",
               LogLevel::Warning));
    EXPECT_EQ(model.GetBodyguardTemplate("guard1"), &guard);
    // The name is that of the template object, "Guard", found through the id "guard1"; an unknown
    // id gives an empty text.
    EXPECT_EQ(model.GetBodyguardName("guard1"), "Guard");
    EXPECT_EQ(model.GetBodyguardName("guard2"), "");
    ASSERT_NE(model.GetGunInfo("ak47"), nullptr);
    EXPECT_FLOAT_EQ(model.GetGunInfo("ak47")->GetDamage(), 12.5f);
    EXPECT_EQ(model.GetGunInfo("m4"), nullptr);
    EXPECT_TRUE(*DataModel::isAndroid);
    EXPECT_FALSE(*DataModel::isIOS);
    EXPECT_TRUE(Screen::keepScreenAwake());
}

TEST_F(DataModelTest, WithoutWeaponSkinsTheSkinMapStaysEmpty) {
    GameObject& gold = Item("GoldAK", "ak_gold");
    // The item is placed in Skins and WeaponSkins is left unset, which shows that SkinsDic is not
    // filled from Skins.
    DataModel& model = StartedCatalogue([&](DataModel& m) { m.Skins = {&gold}; });
    EXPECT_TRUE(model.SkinsDic.empty());
}

TEST_F(DataModelTest, SortsMapsByOrderAndPicksTheDefaultPerMode) {
    DataModel& model = StartedCatalogue([&](DataModel& m) {
        m.Maps = {MakeMap(MapID::Dust2, 3), MakeMap(MapID::Trench, 7),
                  MakeMap(MapID::Office, 5, true)};
        m.ZombieMaps = {MakeMap(MapID::SurrounHouseZM, 1)};
        // The flags are set by position before the catalogue sorts the list, so index 0 is still
        // Dust2 with order 3 and index 1 is Trench with order 7.
        m.Maps[0].PvPCompatible = true;
        m.Maps[1].PvPCompatible = true;
    });
    ASSERT_EQ(model.Maps.size(), 3u);
    // The orders 3, 7, 5 come out as 7, 5, 3, which puts Trench first and makes it the fallback
    // for modes that no map offers.
    EXPECT_EQ(model.Maps[0].order, 7);
    EXPECT_EQ(model.Maps[1].order, 5);
    EXPECT_EQ(model.Maps[2].order, 3);

    struct Case {
        GameMode mode;
        MapID expected;
    };
    const Case cases[] = {
        {GameMode::TeamFight, MapID::Office},  // the only flagged map
        {GameMode::PvP, MapID::Trench},        // highest order of the two flagged
        {GameMode::Classic, MapID::Trench},    // nothing flagged: the first map
        {GameMode::Tourney, MapID::Trench},    // no flag at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.GetDefaultMapForMode(c.mode), c.expected) << static_cast<int>(c.mode);

    // GetMap also searches the zombie maps, which stay out of the three entries in Maps. RoadJump
    // is in neither list and gives null.
    ASSERT_NE(model.GetMap(MapID::SurrounHouseZM), nullptr);
    EXPECT_EQ(model.GetMap(MapID::SurrounHouseZM)->name, "SurrounHouseZM");
    EXPECT_EQ(model.GetMap(MapID::Office)->mapID, MapID::Office);
    EXPECT_EQ(model.GetMap(MapID::RoadJump), nullptr);
    // Dust2 and Trench carry the PvP flag. ZombieSurvival has no flag, so no map can match it.
    ASSERT_EQ(model.GetMapsForMode(GameMode::PvP).size(), 2u);
    EXPECT_TRUE(model.GetMapsForMode(GameMode::ZombieSurvival).empty());
}

TEST_F(DataModelTest, TeamColoursAndIcons) {
    // Colours and icons are read straight from the fields, so this test does not wait for the
    // build.
    DataModel& model = Catalogue([](DataModel& m) {
        m.teamA_Color = Color(1, 0, 0, 1);
        m.teamB_Color = Color(0, 0, 1, 1);
        m.teamA_Icon = Sprite("red");
        m.teamB_Icon = Sprite("blue");
    });
    EXPECT_EQ(model.GetTeamColor(TeamID::TeamA), Color(1, 0, 0, 1));
    EXPECT_EQ(model.GetTeamColor(TeamID::TeamB), Color(0, 0, 1, 1));
    // Terrorist is a real team and 9 lies outside the enum, yet both are treated like None: white
    // and an empty icon.
    for (TeamID other : {TeamID::None, TeamID::Terrorist, static_cast<TeamID>(9)}) {
        EXPECT_EQ(model.GetTeamColor(other), Color(1, 1, 1, 1));
        EXPECT_FALSE(model.GetTeamIcon(other));
    }
    EXPECT_EQ(model.GetTeamIcon(TeamID::TeamB).name, "blue");
}

TEST_F(DataModelTest, StampsInventoryObjectsAndFindsThem) {
    GameObject& barrel = Item("Barrel", "barrel");
    InventoryObject& barrelObject = barrel.AddComponent<InventoryObject>();
    GameObject& dog = Item("Dog", "dog");
    InventoryObject& dogObject = dog.AddComponent<InventoryObject>();
    DataModel& model = StartedCatalogue([&](DataModel& m) {
        // The two categories use different ids and types, so a stamp taken from the wrong category
        // would show.
        m.InventoryCategories.push_back(
            {3, InventoryCategoryType::Props, {}, "Props", {&barrelObject}});
        m.InventoryCategories.push_back({7, InventoryCategoryType::Pets, {}, "Pets", {&dogObject}});
    });
    // None of these values was set on the object; the build copies the id 7 and the type from the
    // category and the name from the template.
    EXPECT_EQ(dogObject.categoryId, 7);
    EXPECT_EQ(dogObject.categoryType, InventoryCategoryType::Pets);
    EXPECT_EQ(dogObject.templateName, "Dog");
    EXPECT_EQ(barrelObject.categoryId, 3);
    // The type must match as well as the id: "dog" is found among Pets but not among Props.
    EXPECT_EQ(model.GetInventoryObjectTemplate("dog", InventoryCategoryType::Pets), &dog);
    EXPECT_EQ(model.GetInventoryObjectTemplate("dog", InventoryCategoryType::Props), nullptr);
    // This search takes an id alone and needs no category.
    EXPECT_EQ(model.FindShopTemplateById("barrel"), &barrel);
    EXPECT_EQ(model.FindShopTemplateById("cat"), nullptr);
    EXPECT_EQ(model.GetInventoryCategory(InventoryCategoryType::Horses), nullptr);
}

TEST_F(DataModelTest, FirstLaunchSelectsTheFirstCharacterOnce) {
    GameObject& first = Item("Chicken", "chicken");
    GameObject& storageObject = GameObject::Create(StorageController::kObjectName);
    StorageController& storage = storageObject.AddComponent<StorageController>();
    // One frame passes so that the storage is ready before the catalogue starts and asks it about
    // the first launch.
    Step();
    ASSERT_TRUE(storage.IsFirstLaunch());
    DataModel& model = StartedCatalogue([&](DataModel& m) { m.Players = {&first}; });
    EXPECT_EQ(storage.GetSelectedPlayer(), "chicken");
    // Choosing the character also ends the first launch, which is what stops a later catalogue
    // from choosing again.
    EXPECT_FALSE(storage.IsFirstLaunch());

    // A later start (a new catalogue after sign-out) keeps the player's choice.
    storage.SetSelectedPlayer("duck");
    // Destroy takes effect with the following frame, so the loaded flag is checked only after the
    // step.
    Object::Destroy(&model.gameObject());
    Step();
    EXPECT_FALSE(*DataModel::templatesLoaded);
    StartedCatalogue([&](DataModel& m) { m.Players = {&first}; });
    // "duck" is not among the new catalogue's players, so it can only be the choice that was kept.
    EXPECT_EQ(storage.GetSelectedPlayer(), "duck");
}

TEST_F(DataModelTest, ASecondCopyIsDestroyedAndANewInstanceBuildsAgain) {
    int built = 0;
    DataModel::TemplatesLoaded.Subscribe([&] { ++built; });
    DataModel& first = StartedCatalogue();
    // Catalogue is used here because the copy is about to be destroyed and the loaded flag is
    // already set by the first one.
    DataModel& copy = Catalogue();
    // The handle turns empty once its object is destroyed, so it can be tested after the steps,
    // when the plain reference must no longer be used.
    Handle<DataModel> copyHandle(copy);
    Step(3);
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ((*DataModel::instance).Get(), &first);
    EXPECT_EQ(built, 1);
    // The loading window still sees the live catalogue once the copy is gone.
    EXPECT_TRUE(CatalogueSignals::Of(world()).HasLiveInstance());
    EXPECT_TRUE(CatalogueSignals::Of(world()).built());

    // Sign-out destroys the catalogue; the next sign-in in the run builds again.
    Object::Destroy(&first.gameObject());
    Step();
    // Destroying the live catalogue clears the instance, which lets the next one take its place
    // and raises the build count to 2.
    EXPECT_FALSE(*DataModel::instance);
    EXPECT_FALSE(CatalogueSignals::Of(world()).HasLiveInstance());
    StartedCatalogue();
    EXPECT_EQ(built, 2);
}

TEST_F(DataModelTest, MainMenuGuardSendsAPlayerWhoIsNotSignedInToLogin) {
    struct Case {
        const char* name;
        bool session;
        bool loggedIn;
        bool sentBack;
    };
    const Case cases[] = {
        {"no session", false, false, true},
        {"signed out", true, false, true},
        {"signed in", true, true, false},
    };
    // The rows share one world, so each pass clears the log at its start and removes its session
    // and catalogue at its end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().log().Clear();
        if (c.session)
            Session(c.loggedIn);
        // Both scenes are registered before loading, since the guard may switch to "Login" while
        // "MainMenu" is being entered.
        world().scenes().AddBuilder("Login", [](World&) {});
        world().scenes().AddBuilder("MainMenu", [](World&) {
            GameObject::Create(DataModel::kObjectName).AddComponent<DataModel>();
        });
        ASSERT_TRUE(world().scenes().LoadSceneNow("MainMenu"));
        DataModel* model = Object::FindObjectOfType<DataModel>();
        ASSERT_NE(model, nullptr);
        // The model is read before the step because a player who is sent back loses it during that
        // frame; after the step it is looked up again.
        EXPECT_EQ(model->levels.size(), 199u);  // filled even when sent back
        Step();
        EXPECT_EQ(world().scenes().activeSceneName(), c.sentBack ? "Login" : "MainMenu");
        // A copy that sent the player away does not survive into "Login".
        EXPECT_EQ(Object::FindObjectOfType<DataModel>() != nullptr, !c.sentBack);
        EXPECT_EQ(static_cast<bool>(*DataModel::instance), !c.sentBack);
        EXPECT_EQ(Logged("[DataModel] Игрок не авторизован! Возврат на сцену Login...",
                         LogLevel::Warning),
                  c.sentBack);
        // The session has to go, or the next row would find it with the login state of this one.
        if (GameSession* session = GameSession::GetInstance())
            Object::DestroyImmediate(&session->gameObject());
        // Only the signed-in row still has a catalogue here; the other two lost theirs with the
        // change of scene.
        if (DataModel* live = Object::FindObjectOfType<DataModel>())
            Object::DestroyImmediate(&live->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace sk::cataloguetest

/*
 * Drives the saved-maps screen against an embedded cloud store, first by itself and then through
 * real rooms. MakeScreen builds the smallest scene the screen can run in, and RowTitles and
 * RowButton read and press the rows it makes. The fixture stores its data before the screen
 * exists, so the first refresh already finds it. Work that reaches the cloud ends some steps after
 * the click, so the tests step the world until the loading indicator goes off and only then look
 * at rows, message and store. The two room tests use a pair of worlds, because what they check has
 * to hold for a second client or needs one to occupy a room.
 */
#include "menus/savedmaps/LoadSavedGameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/props/PropTemplates.h"
#include "core/screens/ScreenManager.h"
#include "match/rooms/GameConfigData.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/SceneSystem.h"
#include "platform/ui/Button.h"
#include "sandbox/saving/GameSavingManager.h"
#include "sandbox/saving/tests/SavedMapsCloudBed.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

// Plain pointers to objects that belong to the world given to MakeScreen, so they are usable only
// while that world and those objects live. The fixture declares its bed before its Screen for the
// same reason.
struct Screen {
    LoadSavedGameScreen* screen = nullptr;
    GameObject* indicator = nullptr;
    InputField* search = nullptr;
    Text* message = nullptr;
};

// The screen with a row template (label, delete button; the row a button),
// a container, a search field, a message line and the menu's loading indicator.
Screen MakeScreen(World& world) {
    Screen s;
    // Objects are created in the world whose scope is open, so the scope has to cover the whole
    // construction.
    World::Scope scope(world);
    ScreenManager& manager = GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    s.indicator = &GameObject::Create("Indicator");
    s.indicator->SetActive(false);
    manager.loadingIndicator = s.indicator;
    GameObject& root = GameObject::Create("LoadSavedGameScreen");
    // The root stays inactive until all handles below are set. Activating it earlier could let the
    // screen start without its template, container or search field.
    root.SetActive(false);
    s.screen = &root.AddComponent<LoadSavedGameScreen>();
    GameObject& row = GameObject::Create("Row");
    row.AddComponent<RectTransform>();
    row.AddComponent<Button>();
    GameObject& label = GameObject::Create("Title");
    label.AddComponent<Text>();
    // The order of the two SetParent calls matters: the label must become child 0 and the delete
    // button child 1, because the screen and the helpers below find them by index.
    label.transform().SetParent(&row.transform(), false);
    GameObject& remove = GameObject::Create("Delete");
    remove.AddComponent<Button>();
    remove.transform().SetParent(&row.transform(), false);
    row.SetActive(false);
    s.screen->rowTemplate = &row;
    GameObject& content = GameObject::Create("Content");
    s.screen->container = &content.AddComponent<RectTransform>();
    s.search = &GameObject::Create("Search").AddComponent<InputField>();
    s.screen->searchInput = s.search;
    s.message = &GameObject::Create("Message").AddComponent<Text>();
    // Hidden at first, so a test that finds the message active knows that the screen showed it.
    s.message->gameObject().SetActive(false);
    s.screen->messageLabel = s.message;
    root.SetActive(true);
    return s;
}

// Reads the titles from the labels rather than from the screen's own `titles`, so it checks what
// the player sees, in row order. Rows whose object is gone are skipped.
std::vector<std::string> RowTitles(const LoadSavedGameScreen& screen) {
    std::vector<std::string> titles;
    for (const Handle<GameObject>& row : screen.rows) {
        if (const GameObject* object = row.Get())
            titles.push_back(object->transform().GetChild(0)->GetComponent<Text>()->text());
    }
    return titles;
}

// With `remove` it gives the delete button (child 1), otherwise the row's own load button. The
// index must name a living row: `at` throws beyond the end, but a destroyed row isn't checked for.
Button& RowButton(const LoadSavedGameScreen& screen, std::size_t row, bool remove) {
    GameObject& object = *screen.rows.at(row).Get();
    return remove ? *object.transform().GetChild(1)->GetComponent<Button>()
                  : *object.GetComponent<Button>();
}

using Titles = std::vector<std::string>;

class LoadSavedGameScreenTest : public ::testing::Test {
protected:
    // The title list is one string joined with "|||", here giving three rows. "bad" and "nowhere"
    // have stored saves but aren't in the list, so they add no rows and the wait for exactly three
    // still holds.
    LoadSavedGameScreenTest() : bed(testing::MapsCloud::Embedded) {
        bed.Store("all_game_titles", CloudValue("my_house_game_01-02-03|||fort|||Home2"));
        bed.Store("save_fort", CloudValue("{}"));
        bed.Store("save_bad", CloudValue("not a map"));
        bed.Store(
            "save_nowhere",
            CloudValue(R"({"scene_name":"Atlantis","custom_game_title":"nowhere","objects":[]})"));
        s = MakeScreen(bed.world());
        EXPECT_TRUE(bed.StepUntil([&] { return s.screen->rows.size() == 3; }));
        bed.Step();
    }
    // A running total, so a test takes it before and after an action and compares the two.
    int Loads() { return bed.faults().CallCount(CloudCall::Load); }

    testing::SavedMapsCloudBed bed;
    Screen s;
};

TEST_F(LoadSavedGameScreenTest, RowsFollowTheListAndTheSearchWithoutReadingTheCloudAgain) {
    EXPECT_EQ(RowTitles(*s.screen), (Titles{"my_house_game_01-02-03", "fort", "Home2"}));
    EXPECT_FALSE(s.indicator->activeSelf());
    const int loads = Loads();
    // SetText notifies the screen, which rebuilds the rows from the titles it already holds.
    // "HOUSE" leaves one row, since "Home2" and "fort" don't contain "house" in any case.
    bed.harness.Run(0, [&] { s.search->SetText("HOUSE"); });
    EXPECT_EQ(RowTitles(*s.screen), (Titles{"my_house_game_01-02-03"}));
    bed.harness.Run(0, [&] { s.search->SetText(""); });
    EXPECT_EQ(RowTitles(*s.screen).size(), 3u);
    // These steps give a cloud read started by the search time to show up in the count before it
    // is compared.
    bed.Step(3);
    EXPECT_EQ(Loads(), loads);
    EXPECT_FALSE(s.indicator->activeSelf());
    // Only the rows of the last rebuild stand under the container.
    bed.Step();
    // The first list, the "HOUSE" search and the cleared search made 3 + 1 + 3 rows. A count of 3
    // shows that the four older ones have left the container.
    EXPECT_EQ(s.screen->container->transform().childCount(), 3);
}

TEST_F(LoadSavedGameScreenTest, DeletingRebuildsTheRowsWithTheSearchThatStandsThen) {
    bed.harness.Run(0, [&] {
        // Row 1 is "fort". The indicator must be on as soon as the click returns, before any step,
        // or the wait below would end at once.
        RowButton(*s.screen, 1, true).onClick.Invoke();
        EXPECT_TRUE(s.indicator->activeSelf());
        // Changed without notifying, so this line rebuilds nothing. The single "Home2" row at the
        // end can only come from the deletion reading the search field when it finishes.
        s.search->SetTextWithoutNotify("home");
    });
    ASSERT_TRUE(bed.StepUntil([&] { return !s.indicator->activeSelf(); }));
    EXPECT_EQ(bed.StoredText("all_game_titles"), "my_house_game_01-02-03|||Home2");
    EXPECT_EQ(bed.StoredText("save_fort"), "<absent>");
    EXPECT_EQ(RowTitles(*s.screen), (Titles{"Home2"}));
}

TEST_F(LoadSavedGameScreenTest, AFailedDeletionHidesTheIndicatorAndSaysSo) {
    // The deletion has to read from the cloud, and that read is made to fail. The save still being
    // "{}" at the end shows that nothing was removed after the failed read.
    bed.faults().Fail(CloudCall::Load, CloudErrorCode::Unreachable, "offline", 1);
    bed.harness.Run(0, [&] { RowButton(*s.screen, 1, true).onClick.Invoke(); });
    ASSERT_TRUE(bed.StepUntil([&] { return !s.indicator->activeSelf(); }));
    EXPECT_TRUE(s.message->gameObject().activeSelf());
    EXPECT_EQ(s.message->text(), LoadSavedGameScreen::kDeleteFailedText);
    EXPECT_EQ(bed.StoredText("save_fort"), "{}");
}

TEST_F(LoadSavedGameScreenTest, MapsThatCannotBeReadOrPlacedAskForNoRoom) {
    // Three ways to fail: "bad" is stored but isn't a map, "missing" has no stored save, and
    // "nowhere" reads well but names a scene the game doesn't have. The first two share a message
    // because both end at the reading.
    const std::pair<const char*, const char*> cases[] = {
        {"bad", LoadSavedGameScreen::kLoadFailedText},
        {"missing", LoadSavedGameScreen::kLoadFailedText},
        {"nowhere", LoadSavedGameScreen::kNoSceneText},
    };
    for (const auto& [title, text] : cases) {
        // Called directly because these titles have no rows to click. The init capture copies
        // `title`, since C++17 doesn't let a lambda capture a structured binding.
        bed.harness.Run(0, [&, title = title] { s.screen->OnLoadSaveClick(title); });
        ASSERT_TRUE(bed.StepUntil([&] { return !s.indicator->activeSelf(); })) << title;
        EXPECT_EQ(s.message->text(), text) << title;
        bed.harness.Run(0, [] {
            const GameConfigData* config = GameConfigData::Current();
            // A map waiting for its room sits in `savedGame`, so either no config or an empty one
            // means nothing was left behind for the next room.
            EXPECT_TRUE(config == nullptr || config->savedGame.empty());
        });
    }
    EXPECT_TRUE(bed.world().log().Contains("sceneName = Atlantis"));
}

TEST(LoadSavedGameScreenRoomTest, TheSearchIgnoresCase) {
    // The filter is static and needs no world. An empty filter matches, which is how clearing the
    // search brings all rows back.
    EXPECT_TRUE(LoadSavedGameScreen::TitleMatchesFilter("my_house_game_01-02-03", "HOUSE"));
    EXPECT_TRUE(LoadSavedGameScreen::TitleMatchesFilter("Home2", ""));
    EXPECT_FALSE(LoadSavedGameScreen::TitleMatchesFilter("fort", "house"));
}

// A sandbox map of 100 props saved in one room is opened again from the
// saved-maps screen in a new room: every client of that room has the same
// 100 props at the saved places; props not in the inventory are left out.
TEST(LoadSavedGameScreenRoomTest, AHundredSavedPropsStandAgainInANewRoomOnEveryClient) {
    testing::SandboxBed bed(2);
    testing::TempFolder folder;
    auto core = testing::OpenCore(testing::QuickCoreSettings(folder.path() / "cloud.db"));
    auto cloud = [&]() -> CloudServices& { return bed.world(0).Service<CloudServices>(); };
    bed.On(0, [&] { cloud().UseEmbedded(core, EmbeddedCloudMode::Inline); });
    // Starts a cloud call inside world 0's scope, then steps the bed until its result is ready.
    // The inner lambda closes the scope before the stepping begins, so world 0 isn't held open
    // while both worlds run.
    auto await = [&](auto start) {
        auto pending = [&] {
            World::Scope scope(bed.world(0));
            return start();
        }();
        EXPECT_TRUE(bed.StepUntil([&] { return pending.IsReady(); }));
        return pending.Value();
    };
    // Signing up comes before any saving, because the stored maps are kept under the player's id,
    // which the later direct edits of the store also use.
    ASSERT_TRUE(await([&] { return cloud().Initialize(); }).ok());
    ASSERT_TRUE(
        await([&] { return cloud().Auth().SignUp("builder", testing::kGoodPassword); }).ok());
    ASSERT_TRUE(bed.Start());

    const std::vector<std::string> names = PropTemplates::InventoryTemplateNames();
    ASSERT_GE(names.size(), 3u);
    // The last three inventory templates; the size check above keeps `end() - 3` inside the
    // vector.
    const std::vector<std::string> plants(names.end() - 3, names.end());
    using Placed = std::vector<std::pair<std::string, Vector3>>;
    Placed placed;
    bed.On(0, [&] {
        for (int i = 0; i < 100; ++i) {
            // A 10 by 10 grid with 4 units between neighbours, from (-20, -20) to (16, 16). For i
            // = 37, x is 7 * 4 - 20 = 8, z is 3 * 4 - 20 = -8, and the template is plants[1]. No
            // two props share both x and z.
            const Vector3 at(static_cast<float>(i % 10) * 4.0f - 20.0f, 0.0f,
                             static_cast<float>(i / 10) * 4.0f - 20.0f);
            const std::string& name = plants[static_cast<std::size_t>(i) % plants.size()];
            ASSERT_NE(bed.client(0).Instantiate(name, at, Quaternion::Euler(0, i * 3.0f, 0)),
                      nullptr);
        }
    });
    auto props = [&](std::size_t i) {
        World::Scope scope(bed.world(i));
        Placed out;
        for (InventoryObject* prop : Object::FindObjectsOfType<InventoryObject>())
            out.emplace_back(prop->GetTemplateName(), prop->transform().position());
        // Worlds may list their props in different orders. Sorting by name, x and z gives a common
        // order, so entry k means the same prop in each list; y is left out because all props are
        // placed at height 0.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second.x, a.second.z) <
                   std::tie(b.first, b.second.x, b.second.z);
        });
        return out;
    };
    // Waiting on world 1 makes sure the props have crossed the network before world 0's list is
    // taken as the reference for the rest of the test.
    ASSERT_TRUE(bed.StepUntil([&] { return props(1).size() == 100; }));
    bed.Step(10);
    placed = props(0);
    const std::string title = "island_fort_game_01-02-03";
    ASSERT_TRUE(await([&] { return GameSavingManager::SaveCurrentGameWithNameAsync(title); }).ok());
    // A prop the inventory does not know, slipped into the stored text.
    {
        auto all = core->OperatorLoadAll(cloud().Auth().PlayerId());
        ASSERT_TRUE(all.ok());
        std::string text = *all.value().at("save_" + title).TryString();
        // The searched text is 12 characters long, so the new entry goes in directly after the
        // bracket; its trailing comma makes it the first element before the 100 real ones. This
        // relies on the saver writing a space after the colon.
        text.replace(text.find("\"objects\": [") + 12, 0,
                     R"({"catId": 0,"id": 0,"prefab": "Piston","px": 0,"py": 0,"pz": 0,)"
                     R"("rx": 0,"ry": 0,"rz": 0},)");
        ASSERT_TRUE(
            core->OperatorSave(cloud().Auth().PlayerId(), {{"save_" + title, CloudValue(text)}})
                .ok());
    }

    for (std::size_t i = 0; i < 2; ++i)
        bed.On(i, [&] { bed.mc(i).LeaveCurrentRoom(); });
    // Both worlds must be back in the menu first, so the props counted later come from the saved
    // map and not from the old room.
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.world(0).scenes().activeSceneName() == "MainMenu" &&
               bed.world(1).scenes().activeSceneName() == "MainMenu";
    }));
    ASSERT_TRUE(bed.ConnectToLobby(0));
    Screen s = MakeScreen(bed.world(0));
    bed.On(0, [&] {
        *MultiplayerController::gameType = GameMode::PvP;
        s.screen->OnGameModeChosen(GameMode::Sandbox);
        s.screen->OnLoadSaveClick(title);
    });
    // Being in the room isn't enough: the scene must also have finished loading, as its name is
    // checked next.
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.client(0).InRoom() && bed.controller(0) != nullptr &&
               !bed.world(0).scenes().loadPending();
    }));
    // The title has 25 bytes, below kMaxRoomNameBytes, so the room carries it uncut and client 1
    // can enter by it.
    EXPECT_EQ(bed.client(0).CurrentRoom()->name, title);
    EXPECT_EQ(bed.world(0).scenes().activeSceneName(), "Island");
    EXPECT_TRUE(bed.world(0).log().Contains("'Piston' is not an inventory item; skipped",
                                            LogLevel::Warning));
    ASSERT_TRUE(bed.Enter(1, title, GameMode::Sandbox));
    // World 0 placed the props from the save, while world 1 only joined the room, so equal lists
    // show that the placing was shared. The 101 stored entries give 100 props because "Piston" is
    // skipped.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(bed.StepUntil([&] { return props(i).size() == 100; })) << "world " << i;
        const Placed now = props(i);
        for (std::size_t k = 0; k < now.size(); ++k) {
            EXPECT_EQ(now[k].first, placed[k].first);
            // A small tolerance, since the positions have been through text and the network.
            EXPECT_LT(Vector3::Distance(now[k].second, placed[k].second), 0.01f)
                << "world " << i << " prop " << k;
        }
    }
    bed.On(1, [] { EXPECT_EQ(*MultiplayerController::gameType, GameMode::Sandbox); });
}

// A map whose room the service refuses (its name is taken) leaves nothing
// waiting: the indicator goes and the next room joined gets no saved props.
TEST(LoadSavedGameScreenRoomTest, ARefusedRoomDropsTheMapThatWaitedForIt) {
    testing::SandboxBed bed(2);
    testing::TempFolder folder;
    auto core = testing::OpenCore(testing::QuickCoreSettings(folder.path() / "cloud.db"));
    auto cloud = [&]() -> CloudServices& { return bed.world(0).Service<CloudServices>(); };
    bed.On(0, [&] { cloud().UseEmbedded(core, EmbeddedCloudMode::Inline); });
    auto await = [&](auto start) {
        auto pending = [&] {
            World::Scope scope(bed.world(0));
            return start();
        }();
        EXPECT_TRUE(bed.StepUntil([&] { return pending.IsReady(); }));
        return pending.Value();
    };
    ASSERT_TRUE(await([&] { return cloud().Initialize(); }).ok());
    ASSERT_TRUE(
        await([&] { return cloud().Auth().SignUp("builder", testing::kGoodPassword); }).ok());
    // Title list and save are written straight into the store, so no first room is needed to
    // produce them.
    ASSERT_TRUE(core->OperatorSave(cloud().Auth().PlayerId(),
                                   {{"all_game_titles", CloudValue("taken")},
                                    {"save_taken", CloudValue(R"({"scene_name":"Island",)"
                                                              R"("custom_game_title":"taken",)"
                                                              R"("objects":[{"prefab":"x"}]})")}})
                    .ok());
    // Client 1 takes the name before client 0 asks for it, and this is what makes the service
    // refuse the second room.
    ASSERT_TRUE(bed.Host(1, "taken", GameMode::Sandbox, MapID::Island));
    ASSERT_TRUE(bed.ConnectToLobby(0));
    Screen s = MakeScreen(bed.world(0));
    bed.Step(3);
    bed.On(0, [&] { s.screen->OnLoadSaveClick("taken"); });
    // Waits until the map really is parked in the config. Without this, the last check would also
    // pass if the load had stopped before asking for a room.
    ASSERT_TRUE(bed.StepUntil([&] {
        bool waiting = false;
        bed.On(0, [&] {
            const GameConfigData* config = GameConfigData::Current();
            waiting = config != nullptr && !config->savedGame.empty();
        });
        return waiting;
    }));
    // The refusal arrives some steps later; the indicator going off marks that the screen has
    // handled it.
    ASSERT_TRUE(bed.StepUntil([&] { return !s.indicator->activeSelf(); }));
    EXPECT_FALSE(bed.client(0).InRoom());
    bed.On(0, [] { EXPECT_TRUE(GameConfigData::Ensure().savedGame.empty()); });
}

}  // namespace
}  // namespace sk

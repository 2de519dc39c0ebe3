/*
 * Runs the saved-map operations against a test cloud and checks both the results they return and
 * the raw texts left in the store. The parameterised tests run once on the embedded cloud and once
 * over HTTP, with fixture helpers that start a call on device 0 and wait for its result. Injected
 * faults and call counts show which requests reached the store, so a test can tell an operation
 * that wrote nothing from one that wrote the same text again. The last test builds its own bed
 * with two devices, so that their list updates collide.
 */
#include "sandbox/saving/GameSavingManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "sandbox/inventory/InventoryObject.h"
#include "sandbox/saving/tests/SavedMapsCloudBed.h"

namespace sk {
namespace {

using testing::MapsCloud;
using Titles = std::vector<std::string>;

class GameSavingManagerTest : public ::testing::TestWithParam<MapsCloud> {
protected:
    // The scene is loaded before the test body because its name goes into the saved text. Its
    // builder adds nothing, so the props a test saves are the ones it made itself.
    GameSavingManagerTest() : bed(GetParam()) {
        bed.harness.Run(0, [&] {
            bed.world().scenes().AddBuilder("Dust2", [](World&) {});
            bed.world().scenes().LoadSceneNow("Dust2");
        });
    }

    // Adds an inventory prop to device 0's world. The work runs inside the harness, so the
    // component's address is carried out through the capture; the component belongs to its game
    // object, not to the caller.
    InventoryObject& Prop(const char* name, std::uint8_t category, std::uint8_t id, Vector3 at,
                          Vector3 euler) {
        InventoryObject* prop = nullptr;
        bed.harness.Run(0, [&] {
            GameObject& object = GameObject::Create(name);
            object.transform().SetPosition(at);
            object.transform().SetRotation(Quaternion::Euler(euler));
            prop = &object.AddComponent<InventoryObject>();
            prop->categoryId = category;
            prop->id = id;
        });
        return *prop;
    }

    // The reference capture is enough here: the operation takes the title by value and so keeps
    // its own copy while it waits.
    CloudStatus Save(const std::string& title) {
        return bed.Await(0, [&] { return GameSavingManager::SaveCurrentGameWithNameAsync(title); });
    }
    CloudStatus Remove(const std::string& title) {
        return bed.Await(0, [&] { return GameSavingManager::RemoveGameAsync(title); });
    }
    Titles List() {
        return bed.Await(0, [] { return GameSavingManager::GetSavedGamesListAsync(); });
    }
    GameSavingManager::MapRead Read(const std::string& title) {
        return bed.Await(0, [&] { return GameSavingManager::ReadSavedGameAsync(title); });
    }
    // Counts add up over the whole test, so a test that stores data or calls helpers first
    // compares with a count taken just before the step it checks.
    int Calls(CloudCall call) { return bed.faults().CallCount(call); }
    bool Logged(const std::string& text, LogLevel level = LogLevel::Info) {
        return bed.world().log().Contains(text, level);
    }

    testing::SavedMapsCloudBed bed;
};

// Covers the whole life of two maps: save, list, overwrite, load, remove. The props differ on
// purpose: one has a "(Clone)" suffix that must not reach the text, one has a second category, and
// one is inactive and must be left out.
TEST_P(GameSavingManagerTest, SaveListLoadAndRemoveRoundTripInTheStoredFormat) {
    Prop("Crate(Clone)", 0, 1, Vector3(1.5f, 0, -2), Vector3(0, 90, 0));
    Prop("Jeep", 1, 3, Vector3(10, 0.25f, 5), Vector3());
    Prop("Hidden", 0, 2, Vector3(), Vector3()).gameObject().SetActive(false);

    ASSERT_TRUE(Save("fort_game_01-02-03").ok());
    // The text is compared whole, because spacing and key order belong to the layout. The 90 has
    // gone through a quaternion and back and must still print without a rounding tail.
    EXPECT_EQ(bed.StoredText("save_fort_game_01-02-03"),
              "{ \"scene_name\": \"Dust2\",\"custom_game_title\": \"fort_game_01-02-03\","
              "\"objects\": [{\"catId\": 0,\"id\": 1,\"prefab\": \"Crate\",\"px\": 1.5,"
              "\"py\": 0,\"pz\": -2,\"rx\": 0,\"ry\": 90,\"rz\": 0},{\"catId\": 1,\"id\": 3,"
              "\"prefab\": \"Jeep\",\"px\": 10,\"py\": 0.25,\"pz\": 5,\"rx\": 0,\"ry\": 0,"
              "\"rz\": 0}]}");
    EXPECT_TRUE(Logged("\"custom_game_title\": \"fort_game_01-02-03\""));
    EXPECT_EQ(bed.StoredText("all_game_titles"), "fort_game_01-02-03");

    // A second map is listed after the first; saving the first again replaces
    // its text and lists it once.
    ASSERT_TRUE(Save("home").ok());
    // Hiding the Jeep makes the second save differ from the first, so the missing name below
    // proves that the text was replaced.
    bed.harness.Run(0, [] { GameObject::Find("Jeep")->SetActive(false); });
    ASSERT_TRUE(Save("fort_game_01-02-03").ok());
    EXPECT_EQ(bed.StoredText("all_game_titles"), "fort_game_01-02-03|||home");
    EXPECT_EQ(bed.StoredText("save_fort_game_01-02-03").find("Jeep"), std::string::npos);
    EXPECT_EQ(List(), (Titles{"fort_game_01-02-03", "home"}));

    // This map was saved while the Jeep was still active, so it holds both props even though the
    // scene and the other map no longer do.
    const GameSavingManager::MapRead read = Read("home");
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.info.gameTitle, "home");
    EXPECT_EQ(read.info.sceneName, "Dust2");
    ASSERT_EQ(read.info.items.size(), 2u);
    EXPECT_EQ(read.info.items[0].templateName, "Crate");
    // The number 1 in the text comes back as the string "1", while the category number turns into
    // an enum value.
    EXPECT_EQ(read.info.items[0].id, "1");
    EXPECT_EQ(read.info.items[1].categoryType, InventoryCategoryType::Vehicles);
    EXPECT_LT(Vector3::Distance(read.info.items[1].position, Vector3(10, 0.25f, 5)), 1e-5f);
    EXPECT_NEAR(read.info.items[0].eulerAngles.y, 90.0f, 1e-3f);

    ASSERT_TRUE(Remove("fort_game_01-02-03").ok());
    EXPECT_EQ(bed.StoredText("all_game_titles"), "home");
    // "<absent>" stands for a missing key, which differs from a key that holds an empty text, as
    // the list does at the end.
    EXPECT_EQ(bed.StoredText("save_fort_game_01-02-03"), "<absent>");
    // Removing the last one leaves an empty list text.
    ASSERT_TRUE(Remove("home").ok());
    EXPECT_EQ(bed.StoredText("all_game_titles"), "");
    EXPECT_TRUE(List().empty());
}

// The call count matters because a needless rewrite would store the same "a" and could not be seen
// in the text alone.
TEST_P(GameSavingManagerTest, RemovingAnUnlistedTitleDeletesItsMapButWritesNoList) {
    bed.Store("all_game_titles", CloudValue("a"));
    bed.Store("save_ghost", CloudValue("{}"));
    const int saves = Calls(CloudCall::Save);
    ASSERT_TRUE(Remove("ghost").ok());
    EXPECT_EQ(Calls(CloudCall::Save), saves);
    EXPECT_EQ(bed.StoredText("save_ghost"), "<absent>");
    EXPECT_EQ(bed.StoredText("all_game_titles"), "a");
}

TEST_P(GameSavingManagerTest, ListingDropsEmptyPiecesAndTitlesItCouldNotHaveWritten) {
    // Splits into "", "a", "", "b", "../x", "c" and "". The three empty pieces vanish silently,
    // while "../x" is left out with a warning because dots and slashes are not title characters.
    bed.Store("all_game_titles", CloudValue("|||a||||||b|||../x|||c|||"));
    EXPECT_EQ(List(), (Titles{"a", "b", "c"}));
    EXPECT_TRUE(Logged("is not shown", LogLevel::Warning));
    // The odd entry stays in the stored list when another title is added.
    ASSERT_TRUE(bed.Await(0, [] { return GameSavingManager::AddNewGameTitleAsync("d"); }).ok());
    // The rewrite drops the empty pieces but keeps the entry that listing hides, so adding a title
    // does not erase what this code does not recognise.
    EXPECT_EQ(bed.StoredText("all_game_titles"), "a|||b|||../x|||c|||d");
}

TEST_P(GameSavingManagerTest, HostileTitlesAreRefusedBeforeTheyBecomeKeysOrFiles) {
    bed.Store("all_game_titles", CloudValue("keep"));
    const std::string cover = "x_cover.png";
    // The entries break the title rule in different ways: path parts, the list separator, length,
    // emptiness, a blank, bytes outside ASCII and a quote. The last is one character over the
    // limit, which with "save_" would make a key of 256.
    const std::vector<std::string> titles = {
        "../x", "a|||b", std::string(10 * 1024, 'a'),
        "",     "a b",   "caf\xc3\xa9",
        "a/b",  "a\"b",  std::string(GameSavingManager::kMaxTitleLength + 1, 'z')};
    for (const std::string& title : titles) {
        // Each count can only grow, so an unchanged sum shows that none of the three kinds of
        // request was made for this title.
        const int before =
            Calls(CloudCall::Save) + Calls(CloudCall::Delete) + Calls(CloudCall::Load);
        // These three share one signature and can go through one loop; saving a given text takes a
        // second argument and is checked on its own below.
        for (auto op :
             {&GameSavingManager::SaveCurrentGameWithNameAsync,
              &GameSavingManager::AddNewGameTitleAsync, &GameSavingManager::RemoveGameAsync}) {
            const CloudStatus status = bed.Await(0, [&] { return op(title); });
            ASSERT_FALSE(status.ok());
            EXPECT_NE(status.error().message.find("title refused"), std::string::npos);
        }
        EXPECT_FALSE(
            bed.Await(0, [&] { return GameSavingManager::SaveGameInCloudAsync(title, "{}"); })
                .ok());
        EXPECT_FALSE(Read(title).found);
        bed.harness.Run(0, [&] {
            EXPECT_FALSE(GameSavingManager::SaveCoverImage(title, Texture2D(4, 4)));
            EXPECT_EQ(GameSavingManager::LoadCoverImage(title), nullptr);
        });
        EXPECT_EQ(Calls(CloudCall::Save) + Calls(CloudCall::Delete) + Calls(CloudCall::Load),
                  before);
    }
    EXPECT_EQ(bed.StoredText("all_game_titles"), "keep");
    // Joined to the data folder, "../x" would put its cover in the parent folder, so that is where
    // a stray file is looked for.
    EXPECT_FALSE(std::filesystem::exists(bed.world().dataFolder().parent_path() / cover));
    EXPECT_TRUE(Logged("title refused", LogLevel::Error));
}

TEST_P(GameSavingManagerTest, AFailedListReadWritesNoListAndRemovesNothing) {
    bed.Store("all_game_titles", CloudValue("keep"));
    bed.Store("save_keep", CloudValue("{}"));
    const int saves = Calls(CloudCall::Save);
    // Two failures are armed: the add uses up the first and the remove the second, as each stops
    // at its failed list read.
    bed.faults().Fail(CloudCall::Load, CloudErrorCode::Unreachable, "store down", 2);
    const CloudStatus added =
        bed.Await(0, [] { return GameSavingManager::AddNewGameTitleAsync("new"); });
    EXPECT_FALSE(added.ok());
    EXPECT_FALSE(Remove("keep").ok());
    EXPECT_EQ(Calls(CloudCall::Save), saves);
    // Removal has to read the list before it deletes the map. In the other order a failed read
    // would leave a listed title without its map.
    EXPECT_EQ(Calls(CloudCall::Delete), 0);
    EXPECT_EQ(bed.StoredText("all_game_titles"), "keep");
    EXPECT_EQ(bed.StoredText("save_keep"), "{}");
    EXPECT_TRUE(Logged("saved games list: store down", LogLevel::Error));
    // Listing through a failure is an empty list, logged.
    bed.faults().Fail(CloudCall::Load, CloudErrorCode::Unreachable, "store down", 1);
    // The caller cannot tell this empty list from a player without maps. Adding a title on top of
    // it would wipe the stored list, which the checks above rule out.
    EXPECT_TRUE(List().empty());
}

// All four updates start in one call, before any of them can finish. Applied in call order the
// list becomes a, then a and b, then b, then b and c. If each had read the list at its start, the
// last write would have thrown the others away.
TEST_P(GameSavingManagerTest, UpdatesStartedTogetherAllReachTheList) {
    std::vector<Task<CloudStatus>> pending;
    bed.harness.Run(0, [&] {
        pending.push_back(GameSavingManager::AddNewGameTitleAsync("a"));
        pending.push_back(GameSavingManager::AddNewGameTitleAsync("b"));
        pending.push_back(GameSavingManager::RemoveGameAsync("a"));
        pending.push_back(GameSavingManager::AddNewGameTitleAsync("c"));
    });
    ASSERT_TRUE(bed.StepUntil([&] {
        for (const auto& task : pending) {
            if (!task.IsReady())
                return false;
        }
        return true;
    }));
    for (const auto& task : pending)
        EXPECT_TRUE(task.Value().ok());
    EXPECT_EQ(bed.StoredText("all_game_titles"), "b|||c");
}

TEST_P(GameSavingManagerTest, MapTextsThatCannotBeReadLoadNoPropsAndSaySo) {
    EXPECT_FALSE(Read("absent").found);
    // A missing map is an ordinary answer and is not logged, unlike a text that is there but
    // cannot be read.
    EXPECT_FALSE(Logged("absent"));

    // 100000 empty props take 2 + 99999 * 3 = 299999 bytes, well under the limit of 1048576 bytes,
    // so it is the limit of 2000 props that refuses this text.
    std::string big = R"({"custom_game_title":"big","scene_name":"Dust2","objects":[)";
    for (int i = 0; i < 100000; ++i)
        big += i == 0 ? "{}" : ",{}";
    big += "]}";
    const struct {
        const char* title;
        std::string text;
        const char* line;
        bool keepsTitle;
    } cases[] = {
        {"big", big, "100000 props", true},
        {"nan", R"({"custom_game_title":"nan","objects":[{"prefab":"Crate","px":NaN}]})",
         "not JSON", false},
        {"number", R"({"custom_game_title":"number","scene_name":"Dust2","objects":[5]})",
         "not an object", true},
    };
    // The title survives where the text is valid JSON and only "objects" is bad, because it is
    // read first. The "nan" text is not JSON at all, so its title is lost too.
    for (const auto& c : cases) {
        bed.Store(std::string("save_") + c.title, CloudValue(c.text));
        const GameSavingManager::MapRead read = Read(c.title);
        EXPECT_TRUE(read.found) << c.title;
        EXPECT_FALSE(read.complete) << c.title;
        EXPECT_TRUE(read.info.items.empty()) << c.title;
        EXPECT_EQ(read.info.gameTitle, c.keepsTitle ? c.title : "") << c.title;
        EXPECT_TRUE(
            Logged(std::string("Error loading game data '") + c.title + "': ", LogLevel::Error))
            << c.title;
        EXPECT_TRUE(Logged(c.line, LogLevel::Error)) << c.title;
    }
    // One prop at no finite place is left out; the rest loads.
    bed.Store("save_inf", CloudValue(R"({"objects":[{"prefab":"A","px":"inf"},{"prefab":"B"}]})"));
    // The string "inf" parses to infinity and drops prop A. B has no coordinates, which read as 0,
    // so it stays, and the map still counts as complete.
    const GameSavingManager::MapRead read = Read("inf");
    EXPECT_TRUE(read.complete);
    ASSERT_EQ(read.info.items.size(), 1u);
    EXPECT_EQ(read.info.items[0].templateName, "B");
    EXPECT_TRUE(Logged("not a finite number; skipped", LogLevel::Warning));
}

TEST_P(GameSavingManagerTest, CoverPicturesRoundTripThroughTheDataFolder) {
    bed.harness.Run(0, [&] {
        EXPECT_EQ(GameSavingManager::GetCoverImagePath("fort"),
                  bed.world().dataFolder().string() + "/fort_cover.png");
        EXPECT_EQ(GameSavingManager::LoadCoverImage("fort"), nullptr);
        // Red follows x and green follows y, so the sample at (200, 10) would change if the
        // picture came back mirrored, upside down or with its axes swapped.
        Texture2D picture(256, 256, TextureFormat::RGB24);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x)
                picture.SetPixel(x, y, Color(x / 255.0f, y / 255.0f, 0.5f));
        }
        ASSERT_TRUE(GameSavingManager::SaveCoverImage("fort", picture));
        // A second save replaces the file.
        ASSERT_TRUE(GameSavingManager::SaveCoverImage("fort", picture));
        std::shared_ptr<Texture2D> loaded = GameSavingManager::LoadCoverImage("fort");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->width(), 256);
        EXPECT_EQ(loaded->height(), 256);
        EXPECT_EQ(loaded->GetPixel32(200, 10).r, picture.GetPixel32(200, 10).r);
        EXPECT_EQ(loaded->GetPixel32(200, 10).g, picture.GetPixel32(200, 10).g);
        // Removing the map keeps its cover.
    });
    // No map was ever stored under this title, so this also shows that removing an absent map
    // succeeds.
    ASSERT_TRUE(Remove("fort").ok());
    EXPECT_TRUE(std::filesystem::exists(bed.world().dataFolder() / "fort_cover.png"));
}

// The lambda names each run after its cloud, so a failure report shows "Embedded" or "Http" in
// place of an index.
INSTANTIATE_TEST_SUITE_P(Clouds, GameSavingManagerTest,
                         ::testing::Values(MapsCloud::Embedded, MapsCloud::Http),
                         [](const auto& info) {
                             return info.param == MapsCloud::Embedded ? "Embedded" : "Http";
                         });

// Two devices of one player add titles at once: each rewrite meets the
// other's and reads the list again, so neither title is lost.
TEST(GameSavingManagerDevicesTest, TwoDevicesAddingAtOnceKeepBothTitles) {
    // The rule of one list update at a time holds per world, so it cannot order the updates of two
    // devices. Only the check that the cloud still holds the list that was read keeps one from
    // overwriting the other.
    testing::SavedMapsCloudBed bed(MapsCloud::Embedded, 2);
    Task<CloudStatus> first;
    Task<CloudStatus> second;
    // Both updates are started before the bed is stepped, so that they overlap.
    bed.harness.Run(0, [&] { first = GameSavingManager::AddNewGameTitleAsync("phone"); });
    bed.harness.Run(1, [&] { second = GameSavingManager::AddNewGameTitleAsync("tablet"); });
    ASSERT_TRUE(bed.StepUntil([&] { return first.IsReady() && second.IsReady(); }));
    EXPECT_TRUE(first.Value().ok());
    EXPECT_TRUE(second.Value().ok());
    // Either order is right, as it depends on whose write lands first.
    const std::string list = bed.StoredText("all_game_titles");
    EXPECT_TRUE(list == "phone|||tablet" || list == "tablet|||phone") << list;
    // One of them met the other's write and read the list again.
    EXPECT_EQ(bed.faults(0).CallCount(CloudCall::Load) + bed.faults(1).CallCount(CloudCall::Load),
              3);
}

}  // namespace
}  // namespace sk

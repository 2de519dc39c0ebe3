#include <gtest/gtest.h>

#include "core/session/PlayTimeTracker.h"
#include "core/session/scenes/MainMenuScene.h"
#include "core/session/tests/SessionFixture.h"

namespace sk::sessiontest {
namespace {

class SceneBuildersTest : public SessionTest {};

TEST_F(SceneBuildersTest, ReturningToLoginKeepsOneOfEachManager) {
    StartLogin();
    Submit("kim", kPassword, true);
    ASSERT_EQ(Scene(), "MainMenu");
    GameSession* session = GameSession::GetInstance();
    StartLogin();
    Step(2);
    EXPECT_EQ(Object::FindObjectsOfType<GameSession>(true).size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<PlayerDataManager>(true).size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<StorageController>(true).size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<PlayTimeTracker>(true).size(), 1u);
    EXPECT_EQ(GameSession::GetInstance(), session);
    EXPECT_EQ(Object::FindObjectsOfType<LoginController>(true).size(), 1u);
}

TEST_F(SceneBuildersTest, OtherLibrariesAddPartsToTheMainMenu) {
    int built = 0;
    MainMenuScene::AddPart("test part", [&](World&) { ++built; });
    MainMenuScene::AddPart("test part", [&](World&) {
        built += 10;
        GameObject::Create("FromPart");
    });
    ASSERT_TRUE(world().scenes().LoadSceneNow(MainMenuScene::kName));
    EXPECT_EQ(built, 10);
    EXPECT_NE(GameObject::Find("FromPart"), nullptr);
    MainMenuScene::AddPart("test part", nullptr);
}

}  // namespace
}  // namespace sk::sessiontest

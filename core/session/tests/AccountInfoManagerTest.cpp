/*
 * Checks the profile card in two ways. The fixture tests hand a local Player to ShowProfile and
 * compare the exact text of each label, covering defaults, formatting and the single-instance
 * rule. The room test uses two connected clients and checks that PublishProfile delivers its
 * figures as player properties, under the same "net_" keys the card reads.
 */
#include "core/session/AccountInfoManager.h"

#include <gtest/gtest.h>

#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk {
namespace {

// A card with every text assigned.
class AccountInfoManagerTest : public ::testing::Test {
protected:
    // The build scope lasts until the constructor ends, which is what delays the card's waking
    // until its window and labels are assigned. Assigning a field after this block would be too
    // late for anything the card does on waking.
    AccountInfoManagerTest() : scope_(harness_.world()) {
        // As in a scene: fields are set before the card wakes.
        World::BuildScope build(harness_.world());
        GameObject& root = GameObject::Create("Card");
        card = &root.AddComponent<AccountInfoManager>();
        GameObject& window = GameObject::Create("ProfileWindow");
        window.transform().SetParent(&root.transform());
        card->profileWindow = &window;
        // Gives each of the eight handles its own Text, so a figure written to the wrong label
        // shows up in a comparison.
        Handle<Text>* fields[] = {&card->nicknameText, &card->levelText,        &card->loginText,
                                  &card->hoursText,    &card->killsText,        &card->deathsText,
                                  &card->assistsText,  &card->bestChickJumpText};
        for (Handle<Text>* field : fields)
            *field = &GameObject::Create("Label").AddComponent<Text>();
    }

    // Declaration order matters: scope_ is built from the harness's world, so harness_ must be
    // constructed before it and destroyed after it.
    sk::testing::WorldHarness harness_;
    World::Scope scope_;
    AccountInfoManager* card = nullptr;
};

// With no properties set, the name falls back to the room nickname, the level to 1, the counters
// to 0 and the best time to dashes.
TEST_F(AccountInfoManagerTest, PlayerWithoutPropertiesShowsTheDefaults) {
    Player player;
    player.nickName = "Room Nick";
    card->ShowProfile(&player);
    EXPECT_TRUE(card->profileWindow->activeSelf());
    EXPECT_EQ(card->nicknameText->text(), "Room Nick");
    EXPECT_EQ(card->loginText->text(), "Login: Unknown");
    EXPECT_EQ(card->levelText->text(), "Level: 1");
    EXPECT_EQ(card->hoursText->text(), "Hours Played: 0.0");
    EXPECT_EQ(card->killsText->text(), "Kills: 0");
    EXPECT_EQ(card->deathsText->text(), "Deaths: 0");
    EXPECT_EQ(card->assistsText->text(), "Assists: 0");
    EXPECT_EQ(card->bestChickJumpText->text(), "Best ChickJump Time: ---");
    // With the room nickname gone too, the last fallback for the name is a fixed text.
    player.nickName.clear();
    card->ShowProfile(&player);
    EXPECT_EQ(card->nicknameText->text(), "Unknown Player");
    card->CloseProfile();
    EXPECT_FALSE(card->profileWindow->activeSelf());
    // The window was closed just before, so this shows that a null player does not open it.
    card->ShowProfile(nullptr);
    EXPECT_FALSE(card->profileWindow->activeSelf());
}

TEST_F(AccountInfoManagerTest, PublishedFiguresAreShown) {
    Player player;
    player.nickName = "nick";
    // The nickname property differs from the room nickname "nick", so the check below proves that
    // the property wins.
    player.properties = {{"net_nickname", Value("Boss")}, {"net_login", Value("boss1")},
                         {"net_level", Value(12)},        {"net_hours", Value(3.46f)},
                         {"net_kills", Value(100)},       {"net_deaths", Value(40)},
                         {"net_assists", Value(7)},       {"net_chickjump", Value(125.456f)}};
    card->ShowProfile(&player);
    EXPECT_EQ(card->nicknameText->text(), "Boss");
    EXPECT_EQ(card->loginText->text(), "Login: boss1");
    EXPECT_EQ(card->levelText->text(), "Level: 12");
    // Hours are rounded to one decimal: 3.46 becomes 3.5.
    EXPECT_EQ(card->hoursText->text(), "Hours Played: 3.5");
    EXPECT_EQ(card->killsText->text(), "Kills: 100");
    // 125.456 seconds is 2 minutes and 5.456 seconds. The hundredths are cut, not rounded, so the
    // text ends in .45 and not .46.
    EXPECT_EQ(card->bestChickJumpText->text(), "Best ChickJump Time: 02:05.45");
}

TEST_F(AccountInfoManagerTest, CardStartsHiddenAndASecondCardRemovesItself) {
    // The fixture does not hide the window itself, so this checks that the card does.
    EXPECT_FALSE(card->profileWindow->activeSelf());
    GameObject::Create("Card2").AddComponent<AccountInfoManager>();
    // Gives the second card a frame to be removed before the count. The search includes inactive
    // objects, so a card that was merely disabled would still be found.
    harness_.StepFrames(1);
    EXPECT_EQ(Object::FindObjectsOfType<AccountInfoManager>(true).size(), 1u);
    EXPECT_EQ(AccountInfoManager::Instance.Get().Get(), card);
}

// A plain TEST, because it needs two clients in a room instead of the fixture's single card.
TEST(AccountInfoManagerRoomTest, PublishedProfileReachesTheOtherPlayers) {
    sk::testing::RoomTestBed bed(2);
    // Not in a room: nothing is sent.
    bed.harness.Run(0, [] { AccountInfoManager::PublishProfile("A", "a", 1, 0, 0, 0, 0, 0); });
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "room"));
    ASSERT_TRUE(bed.Join(1, "room"));
    bed.harness.Run(
        0, [] { AccountInfoManager::PublishProfile("Ace", "ace1", 5, 1.5f, 9, 3, 2, 61.0f); });
    // The actor number identifies the publisher in the room, so client 1 can look up client 0's
    // player by it.
    const std::int32_t actor = bed.client(0).LocalPlayer().actorNumber;
    // Properties arrive some steps after they are sent, so this waits for the best time to appear.
    // The other seven are read straight afterwards, so the test also expects them to have arrived
    // by then.
    ASSERT_TRUE(bed.StepUntil([&] {
        const Player* seen = bed.client(1).GetPlayer(actor);
        return seen != nullptr && seen->Property("net_chickjump") != nullptr;
    }));
    const Player* seen = bed.client(1).GetPlayer(actor);
    EXPECT_EQ(*seen->Property("net_nickname")->AsString(), "Ace");
    EXPECT_EQ(*seen->Property("net_login")->AsString(), "ace1");
    EXPECT_EQ(*seen->Property("net_level")->AsInt(), 5);
    EXPECT_FLOAT_EQ(*seen->Property("net_hours")->AsFloat(), 1.5f);
    EXPECT_EQ(*seen->Property("net_kills")->AsInt(), 9);
    EXPECT_EQ(*seen->Property("net_deaths")->AsInt(), 3);
    EXPECT_EQ(*seen->Property("net_assists")->AsInt(), 2);
    EXPECT_FLOAT_EQ(*seen->Property("net_chickjump")->AsFloat(), 61.0f);
}

}  // namespace
}  // namespace sk

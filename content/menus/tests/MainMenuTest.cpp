/*
 * Checks what the main menu shows and starts: the name and badge, the background, the ban notice,
 * the cloud sync, the rating prompt and its buttons, as well as the disconnect on return from a
 * room. Session fields and preferences that the menu reads on opening are set before OpenMenu,
 * while later changes are followed by ShowPlayerName. OpenMenu loads the scene afresh, so session,
 * preferences and cloud carry over between visits but references into the old menu do not.
 */
#include <gtest/gtest.h>

#include "content/menus/tests/MenuBed.h"
#include "core/session/GameSession.h"
#include "core/session/PlayerDataManager.h"
#include "core/session/StorageController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/device/Preferences.h"
#include "platform/services/GamesService.h"
#include "platform/ui/RichText.h"

namespace sk {
namespace {

using testing::MenuBed;

// GetInstance takes no world and answers for the device being run, so it is asked inside On. The
// reference leads to that device's live session, and tests write its fields directly.
GameSession& Session(MenuBed& bed, std::size_t i) {
    GameSession* session = nullptr;
    bed.On(i, [&] { session = GameSession::GetInstance(); });
    return *session;
}

TEST(MainMenuTest, TypedNamesAreCutToThirteenAndAnEmptyFieldShowsTheStoredName) {
    MenuBed bed(1);
    ASSERT_TRUE(bed.OpenMenu(0));
    MainMenuScreen& menu = bed.mainMenu(0);
    EXPECT_EQ(menu.playerNameInput->text(), "Player0");
    EXPECT_FALSE(menu.playerNamePlaceHolder->gameObject().activeSelf());
    // The field holds 13 units; a longer name set from elsewhere is cut too.
    ASSERT_TRUE(bed.Type(0, *menu.playerNameInput, "Twenty characters!!!"));
    EXPECT_EQ(bed.world(0).preferences().GetString("PlayerName", ""), "Twenty charac");
    EXPECT_EQ(menu.playerNameInput->text(), "Twenty charac");
    bed.On(0, [&] {
        // The cut counts characters, not bytes. The 17 characters here are cut to 13, which take
        // 24 bytes in UTF-8; a cut at byte 13 would split the first letter of the third word.
        menu.playerNameInput->SetTextWithoutNotify("Ёжик и медвежонок");
        menu.OnEndNameInputEdit();
    });
    EXPECT_EQ(bed.world(0).preferences().GetString("PlayerName", ""), "Ёжик и медвеж");
    ASSERT_TRUE(bed.Type(0, *menu.playerNameInput, ""));
    EXPECT_EQ(bed.world(0).preferences().GetString("PlayerName", ""), "Ёжик и медвеж");
    EXPECT_EQ(menu.playerNameInput->text(), "Ёжик и медвеж");
}

TEST(MainMenuTest, ABadgeShowsThroughThePlaceholderAndNamesCannotStyleThemselves) {
    MenuBed bed(1);
    // The badge has a capital and a trailing space here, while the cloud test uses a plain
    // "developer". Both have to come out as [DEV], so the match must not hinge on case or outer
    // spaces.
    Session(bed, 0).badge = "Developer ";
    ASSERT_TRUE(bed.OpenMenu(0));
    MainMenuScreen& menu = bed.mainMenu(0);
    bed.On(0, [&] {
        (*StorageController::instance)->SetPlayerName("<b>Bo</b>");
        menu.ShowPlayerName();
    });
    EXPECT_EQ(menu.playerNameInput->text(), "");
    Text& shown = *menu.playerNamePlaceHolder;
    ASSERT_TRUE(shown.gameObject().activeSelf());
    const std::vector<RichTextRun> runs = shown.runs();
    // Badge and name need a run each; with a single run, front and back would be the same object.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().text, "[DEV]");
    EXPECT_TRUE(runs.front().color.has_value());
    // The name is one white run whose tags stay text.
    const RichTextRun& name = runs.back();
    EXPECT_EQ(name.color, Color::white);
    EXPECT_FALSE(name.bold);
    // Strip takes tags out, so an unchanged text means that none of it is read as markup. Finding
    // "Bo" and "b>" as well rules out that the tags were simply deleted.
    EXPECT_EQ(RichText::Strip(name.text), name.text);
    EXPECT_NE(name.text.find("Bo"), std::string::npos);
    EXPECT_NE(name.text.find("b>"), std::string::npos);

    Session(bed, 0).badge = "none";
    bed.On(0, [&] { menu.ShowPlayerName(); });
    EXPECT_FALSE(shown.gameObject().activeSelf());
    EXPECT_EQ(menu.playerNameInput->text(), "<b>Bo</b>");
}

TEST(MainMenuTest, BackgroundsWrapAroundAndTheChoiceIsKept) {
    MenuBed bed(1);
    // 7 is beyond the last index of three backgrounds and has to show the first one. It is not
    // wrapped, as 7 modulo 3 would be 1; wrapping belongs to the button, which goes from 2 to 0.
    bed.world(0).preferences().SetInt(MainMenuScreen::kSelectedBackgroundMap, 7);
    ASSERT_TRUE(bed.OpenMenu(0));
    MainMenuScreen& menu = bed.mainMenu(0);
    // Gives the indexes of the active backgrounds as a list, so a comparison also fails when two
    // are on at once or none is.
    auto shown = [&] {
        std::vector<int> active;
        const auto& maps = bed.mainMenu(0).backgroundMaps;  // the menu of this visit
        for (std::size_t b = 0; b < maps.size(); ++b)
            if (maps[b]->activeSelf())
                active.push_back(static_cast<int>(b));
        return active;
    };
    ASSERT_EQ(menu.backgroundMaps.size(), 3u);
    EXPECT_EQ(shown(), std::vector<int>{0});
    GameObject& next = bed.Widget(0, menu, "ChangeBackgroundButton");
    ASSERT_TRUE(bed.Click(0, next));
    ASSERT_TRUE(bed.Click(0, next));
    EXPECT_EQ(shown(), std::vector<int>{2});
    Log log("check");
    // The key is spelled out in place of the constant, so a changed name on disk would be noticed:
    // the read would give -1.
    EXPECT_EQ(Preferences(bed.world(0).dataFolder(), log).GetInt("SelectedBackgroundMap", -1), 2);
    ASSERT_TRUE(bed.Click(0, next));
    EXPECT_EQ(shown(), std::vector<int>{0});
    // A new visit of the menu shows the kept one.
    ASSERT_TRUE(bed.Click(0, next));
    // From here on menu and next belong to the replaced scene. shown asks the bed for the menu
    // again and so reads the new one.
    ASSERT_TRUE(bed.OpenMenu(0));
    EXPECT_EQ(shown(), std::vector<int>{1});
}

TEST(MainMenuTest, ABannedAccountSeesTheNoticeAndTheMenuStillWorks) {
    MenuBed bed(1);
    Session(bed, 0).isBanned = true;
    ASSERT_TRUE(bed.OpenMenu(0));
    MainMenuScreen& menu = bed.mainMenu(0);
    ASSERT_TRUE(menu.bannedPanel->activeSelf());
    EXPECT_EQ(menu.bannedText->text(), "Вы забанены\nВы забанены администрацией");
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, menu, "SettingsButton")) ||
                bed.Click(0, bed.Widget(0, menu, "OfflineButton")));
}

TEST(MainMenuTest, EveryShowOfTheMenuDropsTheRoomConnection) {
    MenuBed bed(1);
    ASSERT_TRUE(bed.OpenMenu(0));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "MultiplayerButton")));
    ASSERT_TRUE(bed.WaitInLobby(0));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.roomList(0), "BackButton")));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).state() == ClientState::Disconnected; }));

    // Coming back from a match: the menu scene disconnects before anything else.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "MultiplayerButton")));
    ASSERT_TRUE(bed.WaitInLobby(0));
    bed.Step();
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.roomList(0), "QuickPlayButton")));
    ASSERT_TRUE(bed.WaitInRoom(0));
    ASSERT_TRUE(bed.OpenMenu(0));
    // The conditions have to hold in the same frame. Waiting for the disconnect alone could end
    // while a scene load is still queued, and the menu checked below might then not be the one
    // that stays.
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.client(0).state() == ClientState::Disconnected &&
               !bed.world(0).scenes().loadPending() && bed.scene(0) == "MainMenu";
    }));
    bed.Step();
    EXPECT_TRUE(bed.mainMenu(0).isActive);
}

TEST(MainMenuTest, BackgroundSyncTakesTheCloudNicknameAndBadge) {
    MenuBed bed(1);
    ::sk::testing::TempFolder folder;
    auto core = ::sk::testing::OpenCore(::sk::testing::QuickCoreSettings(folder.path() / "c.db"));
    ASSERT_NE(core, nullptr);
    CloudServices& cloud = bed.world(0).Service<CloudServices>();
    // The embedded core is put in place before Initialize. The cloud calls finish in later frames
    // and each needs the one before, hence a StepUntil after initialising, signing up and saving.
    bed.On(0, [&] {
        cloud.UseEmbedded(core);
        (void)cloud.Initialize();
    });
    ASSERT_TRUE(bed.StepUntil([&] { return cloud.IsInitialized(); }));
    bed.On(0, [&] { (void)cloud.Auth().SignUp("alice", ::sk::testing::kGoodPassword); });
    ASSERT_TRUE(bed.StepUntil([&] { return cloud.Auth().IsSignedIn(); }));
    bool saved = false;
    bed.On(0, [&] {
        cloud.Store()
            .Save({{"nickname", CloudValue(std::string("Cloudy"))}})
            .Then([&](const CloudStatus&) { saved = true; });
    });
    ASSERT_TRUE(bed.StepUntil([&] { return saved; }));
    // The badge is set in the core and not in the session, so the menu has to fetch it through the
    // sync. The nickname is in the same position: the local name is still Player0.
    ASSERT_TRUE(core->SetBadge("alice", "developer").ok());
    // The sync needs a user in the session and a PlayerDataManager in the world, so both are set
    // up before the menu opens. The manager has to outlive the scene load, or the sync would wait
    // for it in vain.
    Session(bed, 0).userId = cloud.Auth().PlayerId();
    bed.On(0, [&] {
        GameObject& data = GameObject::Create(PlayerDataManager::kObjectName);
        data.AddComponent<PlayerDataManager>();
        Object::DontDestroyOnLoad(&data);
    });

    ASSERT_TRUE(bed.OpenMenu(0));
    MainMenuScreen& menu = bed.mainMenu(0);
    ASSERT_TRUE(bed.StepUntil([&] { return menu.cloudSyncDone(); }));
    EXPECT_EQ(bed.world(0).preferences().GetString("PlayerName", ""), "Cloudy");
    EXPECT_EQ(Session(bed, 0).badge, "developer");
    EXPECT_EQ(menu.playerNamePlaceHolder->text(),
              "<color=#800080>[DEV]</color> <color=#ffffff>Cloudy</color>");
    EXPECT_TRUE(bed.Logged(0, "[MainMenuScreen] Все облачные данные игрока успешно"));
}

TEST(MainMenuTest, BackgroundSyncWaitsFourSecondsForItsManagersAndNeedsAUser) {
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "a cloud user" : "no cloud user");
        MenuBed bed(1);
        if (signedIn)
            Session(bed, 0).userId = "someone";
        ASSERT_TRUE(bed.OpenMenu(0));
        // 3.5 seconds stay under the four-second wait and 4.5 go past it. The margin matters
        // because the wait can start while OpenMenu is still stepping frames.
        bed.harness.StepSeconds(3.5f);
        EXPECT_FALSE(bed.Logged(0, "[MainMenuScreen]"));
        bed.harness.StepSeconds(1.0f);
        // No player-data manager in this scene: the sync gives up.
        EXPECT_EQ(bed.Logged(0, "[MainMenuScreen] Время ожидания критических менеджеров истекло!"),
                  signedIn);
        // Neither round counts as done: without a user the timeout is not even logged, and with
        // one the sync stops at it.
        EXPECT_FALSE(bed.mainMenu(0).cloudSyncDone());
    }
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

using testing::MenuBed;

TEST(MainMenuTest, TheRatingPromptComesOnTheFifthVisitOfTheMenu) {
    MenuBed bed(1);
    // Searches from the canvas on each call, because a new visit builds a new scene and an old
    // pointer would dangle. The widget is there on the early visits too; what changes on the fifth
    // is whether its Window is active.
    auto prompt = [&]() -> GameObject* {
        GameObject* canvas = nullptr;
        bed.On(0, [&] { canvas = GameObject::Find("MenuScreensCanvas"); });
        GameObject* widget =
            canvas != nullptr ? MenuBed::Child(*canvas, "ReviewGameWidget(Clone)") : nullptr;
        return widget != nullptr ? MenuBed::Child(*widget, "Window") : nullptr;
    };
    for (int visit = 1; visit <= 4; ++visit) {
        ASSERT_TRUE(bed.OpenMenu(0));
        bed.Step();
        ASSERT_NE(prompt(), nullptr);
        EXPECT_FALSE(prompt()->activeSelf()) << visit;
    }
    ASSERT_TRUE(bed.OpenMenu(0));
    bed.Step();
    ASSERT_TRUE(prompt()->activeSelf());
    // Its buttons sit over the menu and take the click.
    ASSERT_TRUE(bed.Click(0, *MenuBed::Child(*prompt(), "LaterButton")));
    EXPECT_FALSE(prompt()->activeSelf());
    // Click fails when something else takes the pointer, so this also shows that closing the
    // prompt has freed the menu beneath it.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "OfflineButton")));
    EXPECT_TRUE(bed.createRoom(0).isActive);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

TEST(MainMenuTest, TheLeaderboardButtonOpensTheGamesServicesBoards) {
    testing::MenuBed bed(1);
    ASSERT_TRUE(bed.OpenMenu(0));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "LeaderboardButton")));
    // The service keeps a list of requests, so a count of one also rules out a button that fires
    // twice on a single click.
    EXPECT_EQ(bed.world(0).Service<GamesService>().leaderboardRequests().size(), 1u);
}

}  // namespace
}  // namespace sk

/*
 * Drives whole devices through the room list by clicks and typed text: making, listing, filtering
 * and joining rooms, play-now, maintenance and lost connections. A MenuBed holds the devices and
 * the service they share, so a room made on one device can turn up in the list of another.
 * OpenRoomList brings a device into the lobby, and Rows, RowNamed and RowNames then read what its
 * list shows. Answers from the service need steps to arrive, so the tests wait with StepUntil or
 * WaitInRoom before they look. Rooms that serve as mere scenery are made with ConnectRaw and
 * Create on devices that never open a menu.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/menus/tests/MenuBed.h"
#include "core/moderation/ServerMaintenance.h"
#include "core/session/StorageController.h"
#include "match/rooms/ServerGate.h"
#include "menus/connection/AvaibleRoomRowItem.h"
#include "menus/connection/EnterPasswordPanel.h"
#include "platform/ui/Toggle.h"

namespace sk {
namespace {

using testing::MenuBed;

// Device i goes from the main menu to the room list and into the lobby.
void OpenRoomList(MenuBed& bed, std::size_t i, const std::function<void()>& onMenu = {}) {
    ASSERT_TRUE(bed.OpenMenu(i));
    // The hook runs while the main menu is up and before the list opens, so a test can change the
    // list's settings before its first rows are built.
    if (onMenu)
        onMenu();
    ASSERT_TRUE(bed.Click(i, bed.Widget(i, bed.mainMenu(i), "MultiplayerButton")));
    EXPECT_TRUE(bed.roomList(i).isActive);
    // The loading panel has to be up straight after the click and stay until the lobby is joined;
    // the checks below see it gone one step after that.
    EXPECT_TRUE(bed.roomList(i).LoadingPanel->activeSelf());
    ASSERT_TRUE(bed.WaitInLobby(i));
    bed.Step();
    EXPECT_FALSE(bed.roomList(i).LoadingPanel->activeSelf());
    EXPECT_EQ(bed.roomList(i).networkLog(), "JoinedLobby");
}

// The rows the room list of device i shows now.
std::vector<AvaibleRoomRowItem*> Rows(MenuBed& bed, std::size_t i) {
    // Empty handles are skipped, so the result may be shorter than roomRows. The pointers stand
    // for the rows of this moment; a lobby update can rebuild them, so look them up again after
    // stepping.
    std::vector<AvaibleRoomRowItem*> rows;
    for (const auto& row : bed.roomList(i).roomRows) {
        if (row)
            rows.push_back(row.Get());
    }
    return rows;
}

// Takes the first row whose name matches exactly, case included. Null means that no such row is
// shown now, which the tests use both as a condition to wait on and as a result to check.
AvaibleRoomRowItem* RowNamed(MenuBed& bed, std::size_t i, const std::string& name) {
    for (AvaibleRoomRowItem* row : Rows(bed, i)) {
        if (row->roomName->text() == name)
            return row;
    }
    return nullptr;
}

// Device 0 makes the room through the create screen, then device 1 tries it with a wrong password
// and with the right one.
TEST(RoomListFlowTest, ProtectedRoomIsListedWithALockAndOpensOnlyToItsPassword) {
    MenuBed bed(2);
    OpenRoomList(bed, 0);
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.roomList(0), "CreateButton")));
    GameTypeSelectScreen& create = bed.createRoom(0);
    ASSERT_TRUE(create.isActive);
    bed.Step();  // the mode menu comes to life and picks its first mode
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, create, "DeathmatchSelected")));
    ASSERT_TRUE(bed.Type(0, *create.gameTitleInput, "Secret base"));
    // The password is locked while the room is public.
    EXPECT_FALSE(create.passwordInput->interactable());
    // One click on the toggle makes the room private, and this has to come before the typing
    // because the password field takes no input until then.
    ASSERT_TRUE(bed.Click(0, *create.publicRoomToggle));
    EXPECT_FALSE(create.isPublicRoom);
    // The blanks are deliberate. The creator types " hunter2 " and the joiner later "hunter2 ",
    // which differ as typed, so the join succeeds only if the blanks don't count.
    ASSERT_TRUE(bed.Type(0, *create.passwordInput, " hunter2 "));
    for (int n = 0; n < 16; ++n)
        ASSERT_TRUE(bed.Click(0, bed.Widget(0, create, "MinusButton")));
    // The 4 reached here is followed through: it has to come back as the room's maxPlayers and in
    // the row that device 1 sees.
    EXPECT_EQ(create.playersCountLabel->text(), "4");
    // The test picks no map itself, so it notes the one selected before the room is made and
    // compares both devices' scenes and the row's title with it.
    const MapID map = bed.controller(0).selectedMapID;
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, create, "CreateButton")));
    ASSERT_TRUE(bed.WaitInRoom(0));
    const Room* room = bed.client(0).CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name, "Secret base");
    EXPECT_EQ(room->maxPlayers, 4);
    EXPECT_EQ(bed.scene(0), MapIDName(map));

    OpenRoomList(bed, 1);
    // The room reaches the second device's list some time after the lobby is joined, so the row is
    // waited for before its fields are read.
    ASSERT_TRUE(bed.StepUntil([&] { return RowNamed(bed, 1, "Secret base") != nullptr; }));
    AvaibleRoomRowItem* row = RowNamed(bed, 1, "Secret base");
    EXPECT_TRUE(row->passswordLockImg->activeSelf());
    EXPECT_EQ(row->mode->text(), "PvP");
    // The creator is alone in the room, so the row reads 1 of 4.
    EXPECT_EQ(row->currentPlayersCount->text(), "1");
    EXPECT_EQ(row->maxPlayersCount->text(), "4");
    EXPECT_EQ(row->mapTitle->text(), MapIDName(map));

    // A wrong password: the service refuses, the player stays on the list.
    ASSERT_TRUE(bed.Click(1, *row));
    // The same prompt serves both attempts, so this reference is used again for the right password
    // below.
    EnterPasswordPanel& prompt = *bed.roomList(1).roomPasswordWindow;
    ASSERT_TRUE(prompt.passwordPanel->activeSelf());
    ASSERT_TRUE(bed.Type(1, *prompt.passwordInput, "nope"));
    ASSERT_TRUE(bed.Click(1, *prompt.connectButton));
    // The prompt closes with the press, before the service has answered; the refusal itself has to
    // be waited for.
    EXPECT_FALSE(prompt.passwordPanel->activeSelf());
    ASSERT_TRUE(bed.StepUntil([&] { return bed.roomList(1).networkLog() == "Wrong password!"; }));
    EXPECT_TRUE(bed.roomList(1).FailedToJoinRoomWindow->activeSelf());
    EXPECT_FALSE(bed.roomList(1).LoadingPanel->activeSelf());
    EXPECT_FALSE(bed.client(1).InRoom());
    // The failure window closes by itself, and 1.2 seconds have to be enough for that. It must be
    // gone before the row is clicked again.
    bed.harness.StepSeconds(1.2f);
    EXPECT_FALSE(bed.roomList(1).FailedToJoinRoomWindow->activeSelf());
    EXPECT_EQ(bed.scene(1), "MainMenu");

    // The right one, typed with blanks around it.
    row = RowNamed(bed, 1, "Secret base");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(bed.Click(1, *row));
    ASSERT_TRUE(bed.Type(1, *prompt.passwordInput, "hunter2 "));
    ASSERT_TRUE(bed.Click(1, *prompt.connectButton));
    ASSERT_TRUE(bed.WaitInRoom(1));
    EXPECT_EQ(bed.client(1).CurrentRoom()->name, "Secret base");
    EXPECT_EQ(bed.scene(1), MapIDName(map));
    // Device 1 never opened the mode menu, yet it must end up with the mode of the room it joined.
    // The value is read for its own world.
    EXPECT_EQ(MultiplayerController::gameType.Get(bed.world(1)), GameMode::PvP);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

using testing::MenuBed;

// Options for a room made without the create screen. The mode and map are stored as 32-bit
// integers, and lobbyKeys names the properties meant for the lobby; "pass" is a room property but
// isn't among them.
RoomOptions Listed(GameMode mode, MapID map, int maxPlayers = 10, bool official = false) {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.properties = {{"mode", Value(static_cast<std::int32_t>(mode))},
                          {"map", Value(static_cast<std::int32_t>(map))},
                          {"pass", Value("")},
                          {"isOfficial", Value(official)}};
    options.lobbyKeys = {"starttime", "mode", "map", "isOfficial"};
    return options;
}

// Keeps the order of the rows and covers just the page shown, so comparing the result with a
// vector checks the order as well.
std::vector<std::string> RowNames(MenuBed& bed, std::size_t i) {
    std::vector<std::string> names;
    for (AvaibleRoomRowItem* row : Rows(bed, i))
        names.push_back(row->roomName->text());
    return names;
}

// Device 0 looks at the list while devices 1 to 5 hold one room each. With two rooms to a page,
// five rooms make three pages of 2, 2 and 1.
TEST(RoomListFlowTest, PagesWrapAndTheFilterMatchesNamesInAnyCase) {
    MenuBed bed(6);
    const char* names[] = {"DUST2 brawl", "Arena", "dust town", "Harbour", "Forest"};
    for (std::size_t i = 1; i <= 5; ++i) {
        ASSERT_TRUE(bed.ConnectRaw(i));
        ASSERT_TRUE(bed.Create(i, names[i - 1], Listed(GameMode::PvP, MapID::Dust2)));
    }
    // The page size is set through the hook, before the list is first built, so the wait below can
    // count on two rows.
    OpenRoomList(bed, 0, [&] { bed.roomList(0).roomsPerPage = 2; });
    ASSERT_TRUE(bed.StepUntil([&] { return Rows(bed, 0).size() == 2; }));
    GameConnectionScreen& list = bed.roomList(0);
    EXPECT_EQ(list.roomsPageIndexLbl->text(), "1");
    // Despite its name this label shows the number of pages: "3" for the five rooms.
    EXPECT_EQ(list.maxRoomsCountLbl->text(), "3");
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "NextPage")));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "NextPage")));
    EXPECT_EQ(list.roomsPageIndexLbl->text(), "3");
    EXPECT_EQ(Rows(bed, 0).size(), 1u);
    // Past the last page the list wraps to the first.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "NextPage")));
    EXPECT_EQ(list.roomsPageIndexLbl->text(), "1");
    // Going back does not wrap: from page 1 it stays on page 1, unlike going forward from the last
    // page.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "PreviousPage")));
    EXPECT_EQ(list.roomsPageIndexLbl->text(), "1");
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "NextPage")));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "NextPage")));
    EXPECT_EQ(list.roomsPageIndexLbl->text(), "3");

    // Two rooms close while page 3 is shown: the next rebuilt list has two
    // pages and jumps back to the first (after the lobby throttle).
    bed.harness.StepSeconds(8.0f);
    // Devices 4 and 5 are alone in "Harbour" and "Forest", so their leaving closes both rooms.
    // Three rooms remain, which makes two pages.
    bed.On(4, [&] { bed.client(4).LeaveRoom(); });
    bed.On(5, [&] { bed.client(5).LeaveRoom(); });
    ASSERT_TRUE(bed.StepUntil([&] { return list.maxRoomsCountLbl->text() == "2"; }));
    EXPECT_EQ(list.roomsPageIndexLbl->text(), "1");

    // Typing rebuilds the rows at once, without the lobby throttle, so they are checked with no
    // wait. Two of the three names contain "dust", and they fit on one page.
    ASSERT_TRUE(bed.Type(0, *list.serverSearchInputField, "dust"));
    EXPECT_EQ(RowNames(bed, 0), (std::vector<std::string>{"DUST2 brawl", "dust town"}));
    EXPECT_EQ(list.maxRoomsCountLbl->text(), "1");
    ASSERT_TRUE(bed.Type(0, *list.serverSearchInputField, "zzz"));
    EXPECT_TRUE(Rows(bed, 0).empty());
    // With no match the page count is 0, not 1.
    EXPECT_EQ(list.maxRoomsCountLbl->text(), "0");
}

// Three rooms are made at chosen times after a rebuild, to show which of them the list may already
// hold.
TEST(RoomListFlowTest, LobbyUpdatesRebuildTheRowsAtMostEverySevenSeconds) {
    MenuBed bed(4);
    OpenRoomList(bed, 0);
    // Lets the seven seconds since the list opened run out, so that the first room's update can
    // rebuild the rows without delay.
    bed.harness.StepSeconds(8.0f);
    ASSERT_TRUE(bed.ConnectRaw(1));
    ASSERT_TRUE(bed.Create(1, "first", Listed(GameMode::TeamFight, MapID::Dust2)));
    ASSERT_TRUE(bed.StepUntil([&] { return Rows(bed, 0).size() == 1; }));
    bed.harness.StepSeconds(3.0f);
    ASSERT_TRUE(bed.ConnectRaw(2));
    ASSERT_TRUE(bed.Create(2, "second", Listed(GameMode::TeamFight, MapID::Dust2)));
    // About three seconds after the last rebuild the second room must not be listed yet. These ten
    // steps give its update time to arrive and be held back.
    bed.Step(10);
    EXPECT_EQ(RowNames(bed, 0), std::vector<std::string>{"first"});
    // 3 + 5 seconds put the next update past the limit of seven. The rebuild after the third room
    // then has to show the second one too.
    bed.harness.StepSeconds(5.0f);
    ASSERT_TRUE(bed.ConnectRaw(3));
    ASSERT_TRUE(bed.Create(3, "third", Listed(GameMode::TeamFight, MapID::Dust2)));
    ASSERT_TRUE(bed.StepUntil([&] { return Rows(bed, 0).size() == 3; }));
}

// Each kind of build gets a bed of its own, so neither the flag nor the rooms carry over from one
// pass to the next.
TEST(RoomListFlowTest, FullRoomsOnlyInDevelopmentBuildsAndOfficialRoomsInYellow) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        MenuBed bed(3);
        ASSERT_TRUE(bed.ConnectRaw(1));
        // The room has one place, which its creator takes, so it is full from the start.
        ASSERT_TRUE(bed.Create(1, "full", Listed(GameMode::Duels, MapID::Dust2, 1)));
        ASSERT_TRUE(bed.ConnectRaw(2));
        ASSERT_TRUE(bed.Create(2, "cup", Listed(GameMode::TeamFight, MapID::Dust2, 10, true)));
        // The flag has to be set before the list opens, because the rows are chosen by it.
        bed.On(0, [&] { (*StorageController::instance)->isDevelopmentBuild = development; });
        OpenRoomList(bed, 0);
        // "cup" is listed in both builds and was made after "full". Once it is there, a missing
        // "full" means that the room was left out, not that the list is still empty.
        ASSERT_TRUE(bed.StepUntil([&] { return RowNamed(bed, 0, "cup") != nullptr; }));
        AvaibleRoomRowItem* cup = RowNamed(bed, 0, "cup");
        EXPECT_TRUE(cup->officialRoomIcon->activeSelf());
        EXPECT_EQ(cup->roomName->color(), AvaibleRoomRowItem::kOfficialNameColor);
        EXPECT_FALSE(cup->passswordLockImg->activeSelf());
        AvaibleRoomRowItem* full = RowNamed(bed, 0, "full");
        if (!development) {
            EXPECT_EQ(full, nullptr);
            continue;
        }
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->roomName->color(), Color::white);
        EXPECT_FALSE(full->gameObject().GetComponent<Button>()->interactable());
        // The result of the click is ignored: whether or not it reaches the row, no join may
        // start. The steps after it would give one time to show.
        bed.Click(0, *full);
        bed.Step(10);
        EXPECT_FALSE(bed.client(0).InRoom());
        EXPECT_FALSE(bed.roomList(0).LoadingPanel->activeSelf());
    }
}

TEST(RoomListFlowTest, PlayNowPutsTwoPlayersInOneTeamFightRoom) {
    MenuBed bed(2);
    // The devices go one after the other. Device 0 has to be in its room before device 1 presses
    // the button, or there would be nothing to join.
    for (std::size_t i = 0; i < 2; ++i) {
        OpenRoomList(bed, i);
        ASSERT_TRUE(bed.Click(i, bed.Widget(i, bed.roomList(i), "QuickPlayButton")));
        ASSERT_TRUE(bed.WaitInRoom(i));
    }
    const Room* first = bed.client(0).CurrentRoom();
    const Room* second = bed.client(1).CurrentRoom();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(first->name, second->name);
    // The name comes from the first player's nickname, so it also shows that device 0 made the
    // room and device 1 joined it.
    EXPECT_EQ(first->name, "Player0's game");
    EXPECT_EQ(first->maxPlayers, 10);
    EXPECT_EQ(first->Property("mode")->ToInteger(), static_cast<int>(GameMode::TeamFight));
    EXPECT_EQ(bed.scene(0), bed.scene(1));
}

// Device 2 holds a room that is not listed and has a password, so it can be reached only by typing
// its name.
TEST(RoomListFlowTest, JoinByNameFromTheScreenAndFromThePanel) {
    MenuBed bed(3);
    ASSERT_TRUE(bed.ConnectRaw(2));
    RoomOptions hidden = Listed(GameMode::Sandbox, MapID::Dust2);
    hidden.isVisible = false;
    hidden.properties["pass"] = Value("pw");
    ASSERT_TRUE(bed.Create(2, "Hidden den", hidden));

    // From the screen: the search text is the room's name.
    OpenRoomList(bed, 0);
    GameConnectionScreen& list = bed.roomList(0);
    // The room exists by now, but isVisible is false and it must not appear among the rows.
    EXPECT_TRUE(Rows(bed, 0).empty());
    ASSERT_TRUE(bed.Click(0, *list.connectButton));  // empty name: nothing is sent
    EXPECT_TRUE(bed.Logged(0, "Room name cannot be empty for direct connection from main screen."));
    ASSERT_TRUE(bed.Type(0, *list.serverSearchInputField, "Hidden den"));
    ASSERT_TRUE(bed.Type(0, *list.directConnectPasswordInput, "pw"));
    ASSERT_TRUE(bed.Click(0, *list.connectButton));
    ASSERT_TRUE(bed.WaitInRoom(0));

    // From the panel.
    OpenRoomList(bed, 1);
    GameConnectionScreen& other = bed.roomList(1);
    ASSERT_TRUE(bed.Click(1, *other.openDirectConnectPanelButton));
    ASSERT_TRUE(other.directConnectPanel->activeSelf());
    // The blanks around the name must not count, or no room of that name would be found.
    ASSERT_TRUE(bed.Type(1, *other.panelRoomNameInput, "  Hidden den "));
    ASSERT_TRUE(bed.Type(1, *other.panelPasswordInput, "pw"));
    ASSERT_TRUE(bed.Click(1, *other.panelConnectButton));
    EXPECT_FALSE(other.directConnectPanel->activeSelf());
    ASSERT_TRUE(bed.WaitInRoom(1));
    // The owner and the two who joined make three, as counted on the device that came last.
    EXPECT_EQ(bed.client(1).CurrentRoom()->PlayerCount(), 3);
}

// Covers both ways to learn of maintenance: the query when the list opens, and the event while it
// is up.
TEST(RoomListFlowTest, ClosedServersShowTheMaintenancePanelAndNoConnection) {
    MenuBed bed(1);
    bool closed = true;
    // The query captures closed by reference, so changing the variable later changes its answer.
    // It has to be set before the click that opens the list.
    bed.On(0, [&] { ServerGate::SetMaintenanceQuery([&] { return closed; }); });
    ASSERT_TRUE(bed.OpenMenu(0));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "MultiplayerButton")));
    GameConnectionScreen& list = bed.roomList(0);
    EXPECT_TRUE(list.maintenancePanel->activeSelf());
    EXPECT_EQ(list.maintenanceText->text(), GameConnectionScreen::kMaintenanceText);
    EXPECT_FALSE(list.LoadingPanel->activeSelf());
    // Gives a connection wrongly begun behind the panel twenty steps to show itself.
    bed.Step(20);
    EXPECT_EQ(bed.client(0).state(), ClientState::Disconnected);
    ASSERT_TRUE(bed.Click(0, *list.closeMaintenanceButton));
    EXPECT_FALSE(list.maintenancePanel->activeSelf());

    // Back to the menu and in again once they reopen.
    closed = false;
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "BackButton")));
    EXPECT_TRUE(bed.mainMenu(0).isActive);
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "MultiplayerButton")));
    ASSERT_TRUE(bed.WaitInLobby(0));
    // The switch closing while the list is up drops the connection.
    bed.On(0, [&] { ServerMaintenance::MaintenanceStatusChanged.Invoke(true); });
    // The query still answers false here, so it is the event that must bring up the panel. The
    // panel shows at once, while the disconnection takes some steps.
    EXPECT_TRUE(list.maintenancePanel->activeSelf());
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).state() == ClientState::Disconnected; }));
}

// First the player cancels while connecting, then the service drops a player who is already in the
// lobby.
TEST(RoomListFlowTest, CancelAndLostConnectionGoBackToTheMainMenu) {
    MenuBed bed(1);
    ASSERT_TRUE(bed.OpenMenu(0));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "MultiplayerButton")));
    GameConnectionScreen& list = bed.roomList(0);
    ASSERT_TRUE(list.LoadingPanel->activeSelf());
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, list, "CancelConnectingButton")));
    EXPECT_TRUE(bed.mainMenu(0).isActive);
    EXPECT_FALSE(list.isActive);
    bed.Step(5);
    EXPECT_EQ(bed.client(0).state(), ClientState::Disconnected);

    // Going in a second time also shows that a cancelled attempt doesn't stand in the way of a
    // later one.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "MultiplayerButton")));
    ASSERT_TRUE(bed.WaitInLobby(0));
    // The indicator is switched on by hand, so that the check at the end can tell that losing the
    // connection switches it off.
    bed.On(0, [&] { bed.screens(0).SetLoadingIndicator(true); });
    bed.service.DisconnectAll(DisconnectCause::ServerShutdown);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.mainMenu(0).isActive; }));
    EXPECT_FALSE(bed.screens(0).loadingIndicator->activeSelf());
}

}  // namespace
}  // namespace sk

/*
 * Plays the create-room screen as a player would: a test builds its own bed of one or two devices,
 * reaches the screen by clicks from the main menu, presses its widgets and compares the outcome.
 * Results are read where they take effect: the visible labels and map buttons, the controller's
 * chosen map, the stored preferences, or the room the client ends up in. Steps within a test build
 * on one another, since the screen keeps its mode, map and player count between clicks.
 */
#include <gtest/gtest.h>

#include <regex>

#include "content/menus/tests/MenuBed.h"
#include "core/catalogue/BadgeManager.h"
#include "match/rooms/ServerGate.h"
#include "platform/device/Preferences.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Toggle.h"

namespace sk {
namespace {

using testing::MenuBed;

// Device i on the create-room screen, reached from the room list.
GameTypeSelectScreen& OpenCreateRoom(MenuBed& bed, std::size_t i) {
    // The steps use EXPECT_TRUE because ASSERT_TRUE returns without a value and does not compile
    // in a function that returns a reference. A failed step is recorded and the walk goes on.
    EXPECT_TRUE(bed.OpenMenu(i));
    EXPECT_TRUE(bed.Click(i, bed.Widget(i, bed.mainMenu(i), "MultiplayerButton")));
    EXPECT_TRUE(bed.WaitInLobby(i));
    bed.Step();
    EXPECT_TRUE(bed.Click(i, bed.Widget(i, bed.roomList(i), "CreateButton")));
    bed.Step();  // the mode menu starts and picks deathmatch
    return bed.createRoom(i);
}

// Names come in the order of mapButtons, so a comparison checks the sorting as well as the
// filtering. Null entries and buttons whose own object is inactive are left out; parents are not
// looked at.
std::vector<std::string> MapNames(GameTypeSelectScreen& screen) {
    std::vector<std::string> names;
    for (const auto& button : screen.mapButtons) {
        if (button && button->gameObject().activeSelf())
            names.push_back(button->MapName());
    }
    return names;
}

// Unlike MapNames, this also finds an inactive button. It gives null when no button carries the
// name, and callers use the result at once, so ask for a map the list holds.
MapItemButton* MapButton(GameTypeSelectScreen& screen, const std::string& name) {
    for (const auto& button : screen.mapButtons) {
        if (button && button->MapName() == name)
            return button.Get();
    }
    return nullptr;
}

TEST(CreateRoomTest, EachModeKeepsThePlayerLimitInsideItsBounds) {
    MenuBed bed(1);
    GameTypeSelectScreen& screen = OpenCreateRoom(bed, 0);
    EXPECT_EQ(MultiplayerController::gameType.Get(bed.world(0)), GameMode::PvP);
    EXPECT_EQ(screen.playersCountLabel->text(), "20");
    struct Case {
        const char* modeButton;
        const char* pressed;  // "+" or "-" clicks after choosing the mode
        int presses;
        const char* shown;
    };
    // The cases share one screen, so their order counts: each starts from the number the one
    // before left. The opening 20 drops to 10 on entering duels, twelve minus clicks stop at 2,
    // training holds the number at 1 through three plus clicks, sniper lifts that 1 to 2, and 25
    // plus clicks in deathmatch stop at 20.
    const Case cases[] = {
        {"DuelsSelected", "", 0, "10"},             // 20 lowered to the duel maximum
        {"DuelsSelected", "MinusButton", 12, "2"},  // never below its minimum
        {"TrainingSelected", "PlusButton", 3, "1"},
        {"SniperFightSelected", "", 0, "2"},  // 1 raised to the sniper minimum
        {"DeathmatchSelected", "PlusButton", 25, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeButton);
        ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, c.modeButton)));
        // With presses at 0 the loop is skipped, so the empty button name is never looked up.
        for (int n = 0; n < c.presses; ++n)
            ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, c.pressed)));
        EXPECT_EQ(screen.playersCountLabel->text(), c.shown);
    }
}

TEST(CreateRoomTest, ModesListTheirMapsAndKeepAMapTheyOffer) {
    MenuBed bed(1);
    GameTypeSelectScreen& screen = OpenCreateRoom(bed, 0);
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "TrainingSelected")));
    EXPECT_EQ(MapNames(screen), (std::vector<std::string>{"The Void", "Training"}));
    EXPECT_TRUE(screen.mapButtons[0]->selectionImg->gameObject().activeSelf());
    EXPECT_EQ(bed.controller(0).selectedMapID, MapID::TheVoid);
    ASSERT_TRUE(bed.Click(0, *MapButton(screen, "Training")));
    EXPECT_EQ(bed.controller(0).selectedMapID, MapID::DustTraining);
    EXPECT_FALSE(MapButton(screen, "The Void")->selectionImg->gameObject().activeSelf());
    // Sandbox does not offer the training map: its first map is chosen.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "SandboxSelected")));
    EXPECT_EQ(MapNames(screen).front(), "Island");
    EXPECT_EQ(bed.controller(0).selectedMapID, MapID::Island);
    // The Void is offered by both: choosing it survives a change back.
    ASSERT_TRUE(bed.Click(0, *MapButton(screen, "The Void")));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "TrainingSelected")));
    EXPECT_EQ(bed.controller(0).selectedMapID, MapID::TheVoid);

    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "SniperFightSelected")));
    // Capitals have to find "Sniper Dust", so the search ignores case.
    ASSERT_TRUE(bed.Type(0, *screen.mapSearchInput, "DUST"));
    EXPECT_EQ(MapNames(screen), std::vector<std::string>{"Sniper Dust"});
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "TeamfightSelected")));
    // A mode change empties the search. If the text stayed, the new mode's list would still be
    // narrowed by it.
    EXPECT_EQ(screen.mapSearchInput->text(), "");
    EXPECT_GT(MapNames(screen).size(), 3u);
}

TEST(CreateRoomTest, FavouriteMapsComeFirstAndAreKeptOnTheDevice) {
    MenuBed bed(1);
    // Stored before the screen opens, so the screen starts with these marks. Names are joined by a
    // bar. Nowhere has no button in the list below, yet it has to survive the later saves.
    bed.world(0).preferences().SetString("favorite_maps", "The Void|Nowhere");
    GameTypeSelectScreen& screen = OpenCreateRoom(bed, 0);
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "SandboxSelected")));
    // The Void is pulled to the front while the unmarked maps keep their order among themselves,
    // here and after Mini City joins the favourites.
    EXPECT_EQ(MapNames(screen), (std::vector<std::string>{"The Void", "Island", "Desert Void",
                                                          "Empty Desert", "Mini City"}));
    EXPECT_EQ(MapButton(screen, "The Void")->favoriteIcon->color(), MapItemButton::kFavoriteColor);
    EXPECT_EQ(MapButton(screen, "Island")->favoriteIcon->color(), MapItemButton::kNotFavoriteColor);

    // Both favourites lead, in catalogue order.
    ASSERT_TRUE(bed.Click(0, *MapButton(screen, "Mini City")->favoriteButton));
    EXPECT_EQ(MapNames(screen), (std::vector<std::string>{"The Void", "Mini City", "Island",
                                                          "Desert Void", "Empty Desert"}));
    ASSERT_TRUE(bed.Click(0, *MapButton(screen, "The Void")->favoriteButton));
    EXPECT_EQ(MapNames(screen).front(), "Mini City");
    EXPECT_FALSE(MapButton(screen, "The Void")->IsFavorite());

    // The marks are on disk: a fresh store of the device reads them.
    Log log("check");
    EXPECT_EQ(Preferences(bed.world(0).dataFolder(), log).GetString("favorite_maps", ""),
              "Mini City|Nowhere");

    // Favourite modes, kept by member name; unknown pieces are skipped.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "SandboxFavoriteToggle")));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "TrainingToggle")));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "SandboxFavoriteToggle")));
    EXPECT_EQ(Preferences(bed.world(0).dataFolder(), log).GetString("favorite_modes", ""),
              "Training");
    bed.world(0).preferences().SetString("favorite_modes", "PvP|Bogus|Classic");
    // The preference was changed without the screen knowing, so the screen has to read it again.
    // Loading replaces the set it held instead of adding to it, which is why Training, marked by
    // the clicks above, is gone afterwards.
    bed.On(0, [&] { screen.LoadFavoriteModes(); });
    EXPECT_TRUE(screen.IsFavoriteMode(GameMode::PvP));
    EXPECT_TRUE(screen.IsFavoriteMode(GameMode::Classic));
    EXPECT_FALSE(screen.IsFavoriteMode(GameMode::Training));
}

TEST(CreateRoomTest, TitlesAreMadeUpWhenEmptyAndCutAtTwentyTwo) {
    MenuBed bed(2);
    GameTypeSelectScreen& first = OpenCreateRoom(bed, 0);
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, first, "CreateButton")));
    ASSERT_TRUE(bed.WaitInRoom(0));
    const std::string made = bed.client(0).CurrentRoom()->name;
    std::smatch m;
    // regex_match has to match the whole name, so nothing may stand before Game or after the
    // digits. The match results point into the string they came from, so the name is kept in a
    // local that outlives them.
    ASSERT_TRUE(std::regex_match(made, m, std::regex("Game([0-9]+)"))) << made;
    const int n = std::stoi(m[1]);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 9998);

    GameTypeSelectScreen& second = OpenCreateRoom(bed, 1);
    // 29 characters are typed and 22 kept: the first three words with the space after each make
    // 21, and the r of "room" is the last.
    ASSERT_TRUE(bed.Type(1, *second.gameTitleInput, "Thirty characters of room tit"));
    ASSERT_TRUE(bed.Click(1, bed.Widget(1, second, "CreateButton")));
    ASSERT_TRUE(bed.WaitInRoom(1));
    EXPECT_EQ(bed.client(1).CurrentRoom()->name, "Thirty characters of r");
}

TEST(CreateRoomTest, PublicToggleLocksThePasswordAndOnlyOrganisersSeeTheOfficialOne) {
    MenuBed bed(2);
    GameTypeSelectScreen& screen = OpenCreateRoom(bed, 0);
    EXPECT_FALSE(screen.officialRoomToggle->gameObject().activeSelf());
    // The first click makes the room private and opens the password field. The second makes it
    // public again, which has to wipe the typed password as well as lock the field.
    ASSERT_TRUE(bed.Click(0, *screen.publicRoomToggle));
    EXPECT_TRUE(screen.passwordInput->interactable());
    ASSERT_TRUE(bed.Type(0, *screen.passwordInput, "abc"));
    ASSERT_TRUE(bed.Click(0, *screen.publicRoomToggle));
    EXPECT_EQ(screen.passwordInput->text(), "");
    EXPECT_FALSE(screen.passwordInput->interactable());

    // A tournament organiser gets the toggle, unset at every show.
    bed.On(1, [&] {
        // Create takes no world and works on the device being run, hence On. The object has to
        // exist before device 1 opens its menu, and DontDestroyOnLoad carries it through that
        // scene load; without it the badge would be gone before the screen is shown.
        GameObject& badges = GameObject::Create("BadgeManager");
        Object::DontDestroyOnLoad(&badges);
        badges.AddComponent<BadgeManager>().localBadge = PlayerBadge::TournamentOrganizer;
    });
    GameTypeSelectScreen& organiser = OpenCreateRoom(bed, 1);
    ASSERT_TRUE(organiser.officialRoomToggle->gameObject().activeSelf());
    EXPECT_FALSE(organiser.officialRoomToggle->isOn());
    ASSERT_TRUE(bed.Click(1, *organiser.officialRoomToggle));
    EXPECT_TRUE(organiser.isOfficialRoom);
    ASSERT_TRUE(bed.Type(1, *organiser.gameTitleInput, "Cup final"));
    ASSERT_TRUE(bed.Click(1, bed.Widget(1, organiser, "CreateButton")));
    ASSERT_TRUE(bed.WaitInRoom(1));
    // The flag has to reach the room as a property, so it is read from the joined room and not
    // from the screen. A missing property gives a null pointer, which the ASSERT catches before it
    // is used.
    const Value* official = bed.client(1).CurrentRoom()->Property("isOfficial");
    ASSERT_NE(official, nullptr);
    EXPECT_TRUE(*official->AsBool());
}

TEST(CreateRoomTest, OfflinePlayStartsALocalFreeModeGameOnTheChosenMap) {
    MenuBed bed(1);
    ASSERT_TRUE(bed.OpenMenu(0));
    // Offline play goes from the main menu straight to this screen, so OpenCreateRoom, which waits
    // for the lobby, does not fit here.
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "OfflineButton")));
    GameTypeSelectScreen& screen = bed.createRoom(0);
    ASSERT_TRUE(screen.isActive);
    bed.Step(3);
    EXPECT_EQ(MultiplayerController::gameType.Get(bed.world(0)), GameMode::FreeMode);
    EXPECT_FALSE(screen.gameModeSelectionMenu->gameObject().activeSelf());
    EXPECT_FALSE(screen.gameTitleInput->gameObject().activeSelf());
    EXPECT_FALSE(screen.passwordInput->gameObject().activeSelf());
    EXPECT_FALSE(screen.publicRoomToggle->gameObject().activeSelf());
    // The label's parent is what gets hidden, and activeSelf ignores parents, so the check has to
    // be made on the parent.
    EXPECT_FALSE(screen.playersCountLabel->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(MapNames(screen),
              (std::vector<std::string>{"Mountain Village", "Summer City", "Calming Town", "Island",
                                        "Empty Desert", "Mini City"}));
    ASSERT_TRUE(bed.Click(0, *MapButton(screen, "Island")));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "CreateButton")));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.scene(0) == "Island"; }));
    EXPECT_TRUE(bed.client(0).OfflineMode());
    EXPECT_TRUE(bed.client(0).InRoom());

    // Back in the menu, offline mode is over.
    bed.On(0, [&] { bed.world(0).scenes().LoadScene("MainMenu"); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.scene(0) == "MainMenu"; }));
    bed.Step(2);
    EXPECT_FALSE(bed.client(0).OfflineMode());
}

TEST(CreateRoomTest, RefusedOrFailedCreationsTurnTheLoadingIndicatorOff) {
    MenuBed bed(2);
    ASSERT_TRUE(bed.ConnectRaw(1));
    RoomOptions options;
    options.properties = {{"mode", Value(0)}, {"map", Value(0)}};
    ASSERT_TRUE(bed.Create(1, "Taken", options));

    GameTypeSelectScreen& screen = OpenCreateRoom(bed, 0);
    // The service refuses a name in use.
    ASSERT_TRUE(bed.Type(0, *screen.gameTitleInput, "Taken"));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "CreateButton")));
    // The service's refusal takes further frames to arrive, so the indicator is still on after the
    // frame that Click steps, and the test has to step until it goes off.
    EXPECT_TRUE(bed.screens(0).loadingIndicator->activeSelf());
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.screens(0).loadingIndicator->activeSelf(); }));
    EXPECT_TRUE(screen.isActive);
    EXPECT_FALSE(bed.client(0).InRoom());

    // The controller refuses at once while the servers are closed.
    bed.On(0, [] { ServerGate::SetMaintenanceQuery([] { return true; }); });
    ASSERT_TRUE(bed.Type(0, *screen.gameTitleInput, "Fresh"));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "CreateButton")));
    // There is no wait this time: the controller refuses within the click, so the indicator must
    // already be off when Click returns.
    EXPECT_FALSE(bed.screens(0).loadingIndicator->activeSelf());
    EXPECT_TRUE(bed.Logged(0, "Servers closed"));
}

}  // namespace
}  // namespace sk

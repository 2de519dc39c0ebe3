/*
 * Builds the widget trees of the main menu, the room list and the create-room screen, and the two
 * rows that their lists copy. A builder adds the component to the root, creates widgets as
 * children and stores their addresses in the component's fields. Buttons are wired in two ways: by
 * a handler name sent to a target object, or by a pointer the component keeps, with nothing bound
 * here. Children added later lie over earlier ones, so backgrounds come first and windows and
 * covers last. Register has to run before the screens are instantiated, since two builders look up
 * their row templates by name.
 */
#include "content/menus/MenuTemplates.h"

#include "content/menus/MenuLinks.h"
#include "content/menus/MenuStyle.h"
#include "core/services/GPSController.h"
#include "menus/common/ButtonMessage.h"
#include "menus/connection/AvaibleRoomRowItem.h"
#include "menus/connection/EnterPasswordPanel.h"
#include "menus/connection/GameConnectionScreen.h"
#include "menus/gametype/GameModeSelectionMenu.h"
#include "menus/gametype/GameTypeSelectScreen.h"
#include "menus/gametype/MapItemButton.h"
#include "menus/mainmenu/MainMenuScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace menu_style;

namespace {

// Null when no world is current, so a builder run without one leaves its screen with a null row
// template.
GameObject* TemplateNamed(const char* name) {
    World* world = World::Current();
    return world != nullptr ? world->templates().Find(name) : nullptr;
}

// A hidden window with a title line, centred on the screen.
Image& Window(Transform& parent, std::string name, Vector2 size, const std::string& title) {
    Image& window = Panel(parent, std::move(name), size, 0, 0);
    // The title sits 40 below the top edge and leaves 20 free on either side: in a 520 by 260
    // window it is 480 wide at y = 260 / 2 - 40 = 90.
    Label(window.transform(), "Title", title, Vector2(size.x - 40, 50), 0, size.y / 2 - 40, 26);
    window.gameObject().SetActive(false);
    return window;
}

Toggle& LabelledToggle(Transform& parent, std::string name, const std::string& caption, float x,
                       float y) {
    Toggle& toggle = WidgetFactory::MakeToggle(parent, name, Vector2(40, 40));
    if (auto* box = dynamic_cast<Image*>(toggle.targetGraphic()))
        box->SetColor(kField);
    if (Graphic* check = toggle.graphic())
        check->SetColor(kAccent);
    At(toggle, x, y);
    // The caption is a child of the box, so moving or hiding the toggle takes it along. Centred at
    // 140 with a width of 220, it starts 30 from the box's centre, 10 past the edge of the 40-wide
    // box.
    Text& text = Label(toggle.transform(), "Caption", caption, Vector2(220, 40), 140, 0);
    text.SetAlignment(TextAnchor::MiddleLeft);
    return toggle;
}

// The root of a row the screens copy: a rectangle, a background and the button.
RectTransform& ClickableRow(GameObject& root, Vector2 size) {
    // The RectTransform goes on first, because the size and the placing of the row's children
    // depend on it.
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    Image& background = root.AddComponent<Image>();
    background.SetColor(Color(0.22f, 0.26f, 0.35f, 1.0f));
    // The background doubles as the button's graphic, so the whole area of the row responds
    // wherever nothing in front catches the pointer.
    root.AddComponent<Button>().SetTargetGraphic(&background);
    return rect;
}

}  // namespace

// ------------------------------------------------------------------ main menu

void MenuTemplates::BuildMainMenu(GameObject& root) {
    // Widgets placed directly in this rectangle have their positions measured from the screen's
    // centre.
    RectTransform& rect = Stretch(root);
    MainMenuScreen& screen = root.AddComponent<MainMenuScreen>();
    MenuLinks::Configure(screen);

    // Three decorative backgrounds, one shown at a time.
    const Color tints[] = {
        {0.10f, 0.14f, 0.22f, 1.0f}, {0.16f, 0.12f, 0.20f, 1.0f}, {0.09f, 0.18f, 0.15f, 1.0f}};
    const char* places[] = {"Dust", "Harbour", "Forest"};
    for (int i = 0; i < 3; ++i) {
        // The screen gets the backgrounds through backgroundMaps in the order of the two arrays,
        // so the tints, the place names and the loop's count must stay in step.
        Image& background = Backdrop(rect, "Background" + std::to_string(i), tints[i]);
        Label(background.transform(), "Place", places[i], Vector2(300, 40), 480, -300, 18);
        screen.backgroundMaps.emplace_back(&background.gameObject());
    }

    Text& title = Label(rect, "Title", "SKIRMISH", Vector2(700, 90), 0, 270, 64);
    title.SetColor(kAccent);
    screen.threeDTitle = &title.gameObject();

    InputField& name = Field(rect, "NameInput", "", Vector2(360, 56), 0, 170);
    name.SetCharacterLimit(MainMenuScreen::MaxNameLength);
    screen.playerNameInput = &name;
    // The cast gives null if the placeholder is some other kind of graphic, so this field can be
    // null.
    screen.playerNamePlaceHolder = dynamic_cast<Text*>(name.placeholder());

    // The explicit nullopt means the handler gets no argument; it is spelled out to reach the
    // colour parameter after it.
    MakeButton(rect, "MultiplayerButton", "Multiplayer", Vector2(360, 70), 0, 80, &root,
               "OnMultiplayerBtnClick", std::nullopt, kAccent);
    MakeButton(rect, "OfflineButton", "Offline", Vector2(360, 62), 0, 0, &root,
               "OnOfflineBtnClick");
    MakeButton(rect, "ShopButton", "Shop", Vector2(360, 62), 0, -76, &root, "OnShopBtnClick");
    MakeButton(rect, "SettingsButton", "Settings", Vector2(360, 62), 0, -152, &root,
               "OnSettingsBtnClick");

    MakeButton(rect, "ProfileButton", "Profile", Vector2(220, 56), -500, 250, &root,
               "OnGoToProfileInformationBtnClick");
    MakeButton(rect, "FriendsButton", "Friends", Vector2(220, 56), -500, 180, &root,
               "OnGoToFriendsScreenBtnClick");
    // The games service's leaderboards (the player is signed in to it at start-up).
    root.AddComponent<GPSController>();
    // This goes to the root like the messages above, and the controller that was just added sits
    // on that same object.
    MakeButton(rect, "LeaderboardButton", "Leaders", Vector2(220, 56), -500, 110, &root,
               "ShowLeaderboard");
    MakeButton(rect, "RateButton", "Rate us", Vector2(220, 56), 500, 250, &root, "OnRateAppBtn");
    MakeButton(rect, "TelegramButton", "Telegram", Vector2(220, 56), 500, 180, &root,
               "OnTelegrammBtn");
    MakeButton(rect, "YouTubeButton", "YouTube", Vector2(220, 56), 500, 110, &root, "OnYouTubeBtn");
    MakeButton(rect, "DiscordButton", "News", Vector2(220, 56), 500, 40, &root, "OnDiscordBtn");
    // No target is passed, so nothing is bound here and the binding is left to the holder of the
    // pointer.
    screen.changeBackgroundButton =
        &MakeButton(rect, "ChangeBackgroundButton", "Background", Vector2(220, 56), 500, -240);

    Text& version = Label(rect, "Version", "", Vector2(300, 30), -480, -330, 16);
    version.SetAlignment(TextAnchor::MiddleLeft);
    screen.gameVersionLabel = &version;

    // Added last so that it lies over the other widgets, and hidden with an empty text; the screen
    // reaches both the panel and the text through its own pointers.
    Image& banned =
        Panel(rect, "BannedPanel", Vector2(720, 100), 0, -260, Color(0.55f, 0.10f, 0.10f, 0.95f));
    screen.bannedPanel = &banned.gameObject();
    screen.bannedText = &Label(banned.transform(), "BannedText", "", Vector2(680, 90), 0, 0, 22);
    banned.gameObject().SetActive(false);
}

// ------------------------------------------------------------------ room list

void MenuTemplates::BuildRoomRow(GameObject& root) {
    // Seventeen rows of 22 take 374 of the list's 380 units, so a taller row or a shorter list
    // would lower the number that fit.
    RectTransform& rect = ClickableRow(root, Vector2(960, 22));  // 17 fit the list
    AvaibleRoomRowItem& row = root.AddComponent<AvaibleRoomRowItem>();

    // Column positions are centres, so a column's left edge is x minus half its width: the room
    // name at -250, 360 wide, runs from -430 to -70. Check the neighbouring columns when moving or
    // widening one.
    auto text = [&](const char* name, float x, float width) -> Text& {
        Text& t = Label(rect, name, "", Vector2(width, 22), x, 0, 17);
        t.SetAlignment(TextAnchor::MiddleLeft);
        return t;
    };
    Image& icon = Panel(rect, "MapIcon", Vector2(20, 20), -460, 0, Color::white);
    // Keeps the icon out of hit testing, so the pointer meets the row's background; Label already
    // does this for the texts.
    icon.SetRaycastTarget(false);
    row.mapIcon = &icon;
    row.roomName = &text("RoomName", -250, 360);
    row.currentPlayersCount = &text("Players", 20, 50);
    Label(rect, "Slash", "/", Vector2(20, 22), 50, 0, 17);
    row.maxPlayersCount = &text("MaxPlayers", 85, 50);
    row.mode = &text("Mode", 220, 180);
    row.mapTitle = &text("Map", 360, 140);
    // The lock and the official mark below are stored as whole objects, so the row's component can
    // show or hide them; both are left visible here.
    Text& lock = Label(rect, "Lock", "[lock]", Vector2(60, 22), 440, 0, 15);
    lock.SetColor(kAccent);
    row.passswordLockImg = &lock.gameObject();
    Text& official = Label(rect, "Official", "*", Vector2(20, 22), 468, 0, 18);
    official.SetColor(AvaibleRoomRowItem::kOfficialNameColor);
    row.officialRoomIcon = &official.gameObject();
}

void MenuTemplates::BuildConnection(GameObject& root) {
    RectTransform& rect = Stretch(root);
    GameConnectionScreen& screen = root.AddComponent<GameConnectionScreen>();
    Backdrop(rect, "Background", kScreen);
    Label(rect, "Title", "Rooms", Vector2(600, 60), 0, 320, 36);
    screen.networkStatusLabel = &Label(rect, "Status", "", Vector2(1000, 36), 0, 278, 20);

    InputField& search = Field(rect, "SearchInput", "Room name", Vector2(380, 50), -330, 225);
    screen.serverSearchInputField = &search;
    InputField& password = Field(rect, "PasswordInput", "Password", Vector2(240, 50), 0, 225);
    password.SetContentType(InputContentType::Password);
    screen.directConnectPasswordInput = &password;
    // This button and the next carry no handler name, unlike the page and bottom buttons; the
    // screen receives their pointers instead.
    screen.connectButton = &MakeButton(rect, "ConnectButton", "Join", Vector2(150, 50), 210, 225);
    screen.openDirectConnectPanelButton =
        &MakeButton(rect, "DirectConnectButton", "Join by name", Vector2(200, 50), 400, 225);

    ScrollRect& list = WidgetFactory::MakeScrollView(rect, "RoomList", Vector2(980, 380));
    if (Image* image = list.gameObject().GetComponent<Image>())
        image->SetColor(kPanel);
    At(list, 0, -5);
    // Rows belong under the scroll view's content rather than the list itself, since the content
    // is the part that scrolls.
    screen.avaiableRoomsScrollContent = list.content();
    // The lookup happens once, while this tree is built, so the row template has to be available
    // by then.
    screen.roomRowTemplate = TemplateNamed(kRoomRow);

    // Both arrows send the same handler and differ in the argument: -1 here, 1 for the next page.
    MakeButton(rect, "PreviousPage", "<", Vector2(70, 50), -160, -240, &root, "PagingNextBtn", -1);
    screen.roomsPageIndexLbl = &Label(rect, "PageIndex", "0", Vector2(60, 50), -70, -240, 24);
    Label(rect, "PageOf", "/", Vector2(30, 50), 0, -240, 24);
    screen.maxRoomsCountLbl = &Label(rect, "PageCount", "0", Vector2(60, 50), 70, -240, 24);
    MakeButton(rect, "NextPage", ">", Vector2(70, 50), 160, -240, &root, "PagingNextBtn", 1);

    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
    MakeButton(rect, "QuickPlayButton", "Play now", Vector2(220, 60), -210, -325, &root,
               "OnJoinRandomBtn", std::nullopt, kAccent);
    MakeButton(rect, "CreateButton", "Create room", Vector2(220, 60), 40, -325, &root,
               "OnCreateNewGameBtn");
    MakeButton(rect, "SavedMapsButton", "Saved maps", Vector2(220, 60), 290, -325, &root,
               "OnLoadSavedGameBtn");

    // Windows over the list, hidden until needed.
    Image& failed =
        Window(rect, "FailedToJoinRoomWindow", Vector2(520, 140), "Failed to join the room");
    screen.FailedToJoinRoomWindow = &failed.gameObject();
    Image& creationFailed =
        Window(rect, "NewGameCreationFailedPanel", Vector2(520, 200), "Could not create the room");
    // The button is inside the window but its message goes to the root, where the screen's
    // component is.
    MakeButton(creationFailed.transform(), "OkButton", "OK", Vector2(160, 56), 0, -50, &root,
               "HideNewGameCreationFailedPanel");
    screen.NewGameCreationFailedPanel = &creationFailed.gameObject();

    // The prompt's component sits on an object that stays active, while the window inside it is
    // what starts hidden. If the component were on the window itself, hiding the window would
    // deactivate it too.
    GameObject& promptRoot = GameObject::Create("PasswordPrompt");
    promptRoot.transform().SetParent(&rect, false);
    // Gives the prompt's object the area of the full screen, so its window, placed at (0, 0), is
    // centred on the screen.
    Stretch(promptRoot);
    EnterPasswordPanel& prompt = promptRoot.AddComponent<EnterPasswordPanel>();
    Image& promptWindow =
        Window(promptRoot.transform(), "PasswordPanel", Vector2(520, 260), "Room password");
    prompt.passwordPanel = &promptWindow.gameObject();
    InputField& promptInput =
        Field(promptWindow.transform(), "PasswordInput", "Password", Vector2(400, 56), 0, 20);
    promptInput.SetContentType(InputContentType::Password);
    prompt.passwordInput = &promptInput;
    prompt.connectButton =
        &MakeButton(promptWindow.transform(), "ConnectButton", "Join", Vector2(180, 56), -100, -80);
    prompt.cancelButton =
        &MakeButton(promptWindow.transform(), "CancelButton", "Cancel", Vector2(180, 56), 100, -80);
    screen.roomPasswordWindow = &prompt;

    // This window has its own name and password fields, apart from the search and password fields
    // above the list, so the screen keeps two sets of pointers and the panel ones belong here.
    Image& direct = Window(rect, "DirectConnectPanel", Vector2(560, 320), "Join a room by name");
    screen.directConnectPanel = &direct.gameObject();
    screen.panelRoomNameInput =
        &Field(direct.transform(), "RoomNameInput", "Room name", Vector2(440, 56), 0, 60);
    InputField& directPassword =
        Field(direct.transform(), "PasswordInput", "Password", Vector2(440, 56), 0, -10);
    directPassword.SetContentType(InputContentType::Password);
    screen.panelPasswordInput = &directPassword;
    screen.panelConnectButton =
        &MakeButton(direct.transform(), "ConnectButton", "Join", Vector2(180, 56), -100, -100);
    screen.panelCancelButton =
        &MakeButton(direct.transform(), "CancelButton", "Cancel", Vector2(180, 56), 100, -100);

    Image& maintenance = Window(rect, "MaintenancePanel", Vector2(700, 280), "Maintenance");
    screen.maintenancePanel = &maintenance.gameObject();
    screen.maintenanceText =
        &Label(maintenance.transform(), "MaintenanceText", "", Vector2(640, 100), 0, 10, 24);
    screen.closeMaintenanceButton =
        &MakeButton(maintenance.transform(), "CloseButton", "Close", Vector2(180, 56), 0, -90);

    // The connecting cover: over everything, with a way out.
    Image& loading = Backdrop(rect, "LoadingPanel", kCover);
    Label(loading.transform(), "Connecting", "Connecting...", Vector2(600, 60), 0, 40, 30);
    // As a child of the cover, the button shows and hides with it and is drawn in front, so there
    // is a way to cancel whenever the cover is up.
    MakeButton(loading.transform(), "CancelConnectingButton", "Cancel", Vector2(200, 60), 0, -60,
               &root, "OnCancelConnectingBtn");
    loading.gameObject().SetActive(false);
    screen.LoadingPanel = &loading.gameObject();
}

// ------------------------------------------------------------------ create room

void MenuTemplates::BuildMapButton(GameObject& root) {
    // The row's parts are stacked in order: background, selection tint, then icon, name and star.
    // The tint therefore colours the background without covering the contents.
    RectTransform& rect = ClickableRow(root, Vector2(520, 44));
    MapItemButton& item = root.AddComponent<MapItemButton>();

    // These are the red, green and blue of kAccent at 0.45 opacity, so the row's background still
    // shows through; a change of the accent has to be repeated here.
    Image& selection = Backdrop(rect, "Selection", Color(0.93f, 0.55f, 0.16f, 0.45f));
    selection.SetRaycastTarget(false);
    selection.gameObject().SetActive(false);
    item.selectionImg = &selection;
    Image& icon = Panel(rect, "Icon", Vector2(36, 36), -230, 0, Color::white);
    icon.SetRaycastTarget(false);
    item.icon = &icon;
    Text& name = Label(rect, "Name", "", Vector2(360, 44), -20, 0, 20);
    name.SetAlignment(TextAnchor::MiddleLeft);
    item.nameLabel = &name;
    // Unlike the icon, the star stays open to the pointer: it is a second button inside the row,
    // with its own click.
    Button& star = MakeButton(rect, "FavoriteButton", "", Vector2(36, 36), 234, 0);
    item.favoriteButton = &star;
    item.favoriteIcon = dynamic_cast<Image*>(star.targetGraphic());
    // Has to follow the assignment of favoriteIcon, so that the refresh has an image to work on.
    item.RefreshFavoriteIcon();
}

// Two objects receive messages on this screen: the mode buttons and their stars report to the mode
// menu's object, while the player-count, create and back buttons report to the root. A button
// moved between these groups needs its target changed along with its handler name.
void MenuTemplates::BuildCreateRoom(GameObject& root) {
    RectTransform& rect = Stretch(root);
    GameTypeSelectScreen& screen = root.AddComponent<GameTypeSelectScreen>();
    Backdrop(rect, "Background", kScreen);
    Label(rect, "Title", "Create a room", Vector2(600, 60), 0, 320, 36);

    // Modes on the left, each with a favourite star where the menu has one.
    GameObject& menuObject = GameObject::Create("GameModeSelectionMenu");
    menuObject.transform().SetParent(&rect, false);
    // The rectangle must exist before At is called below, because At skips objects without one.
    auto& menuRect = menuObject.AddComponent<RectTransform>();
    menuRect.SetSizeDelta(Vector2(300, 560));
    At(menuRect.gameObject().AddComponent<Image>(), -470, 0);
    menuObject.GetComponent<Image>()->SetColor(kPanel);
    GameModeSelectionMenu& menu = menuObject.AddComponent<GameModeSelectionMenu>();
    menu.gameTypeSelectScreen = &screen;
    // One row of the mode list. The handler names are plain strings that the compiler can't check
    // against the menu's methods, so a renamed method needs its entry changed too. The select name
    // also becomes the button's object name, and a null favorite means the mode gets no star.
    struct ModeButton {
        const char* label;
        const char* select;
        const char* favorite;
    };
    const ModeButton modes[] = {
        {"Deathmatch", "DeathmatchSelected", "DeathmatchFavoriteToggle"},
        {"Team fight", "TeamfightSelected", "TeamFightFavoriteToggle"},
        {"Sandbox", "SandboxSelected", "SandboxFavoriteToggle"},
        {"Free mode", "FreeModeSelected", "FreeModeFavoriteToggle"},
        {"Chick jump", "ChickJumpSelected", "ChickJumpFavoriteToggle"},
        {"Zombie kill", "ZombieKillSelected", nullptr},
        {"Training", "TrainingSelected", "TrainingToggle"},
        {"Sniper fight", "SniperFightSelected", "SniperFightFavoriteToggle"},
        {"Duels", "DuelsSelected", nullptr},
        {"Zombie grinder", "ZombieGrinderSelected", nullptr},
        {"Knives only", "OnlyKnifesSelected", nullptr},
    };
    // Rows are 48 apart, so the eleven modes run from 240 down to 240 - 10 * 48 = -240. With
    // 42-high buttons the last ends at -261, inside the panel's lower edge at -280; a twelfth
    // would end at -309 and stick out.
    float y = 240;
    for (const ModeButton& mode : modes) {
        // The mode button spans -135 to 75 and the star 89 to 131, within the 300-wide panel's
        // edges at -150 and 150.
        MakeButton(menuRect, std::string(mode.select), mode.label, Vector2(210, 42), -30, y,
                   &menuObject, mode.select);
        if (mode.favorite != nullptr)
            MakeButton(menuRect, std::string(mode.favorite), "*", Vector2(42, 42), 110, y,
                       &menuObject, mode.favorite, std::nullopt, Color(0.45f, 0.45f, 0.5f, 1));
        y -= 48;
    }
    screen.gameModeSelectionMenu = &menu;

    // Maps in the middle.
    screen.mapSearchInput =
        &Field(rect, "MapSearchInput", "Find a map", Vector2(520, 50), -20, 250);
    ScrollRect& maps = WidgetFactory::MakeScrollView(rect, "Maps", Vector2(540, 470));
    At(maps, -20, -20);
    if (Image* image = maps.gameObject().GetComponent<Image>())
        image->SetColor(kPanel);
    screen.mapsContainer = maps.content();
    // Resolved while building, like the room row, and null when there is no current world.
    screen.mapItemButtonTemplate = TemplateNamed(kMapButton);

    // The room's settings on the right.
    screen.gameTitleInput = &Field(rect, "TitleInput", "Room title", Vector2(320, 50), 460, 250);
    // The x given is the box's centre; the caption starts 30 to its right, at 360 here.
    screen.publicRoomToggle = &LabelledToggle(rect, "PublicToggle", "Public", 330, 185);
    InputField& password = Field(rect, "PasswordInput", "Password", Vector2(320, 50), 460, 120);
    password.SetContentType(InputContentType::Password);
    screen.passwordInput = &password;
    screen.officialRoomToggle = &LabelledToggle(rect, "OfficialToggle", "Official", 330, 55);
    // Hides the caption as well, since it is a child of the toggle. The screen holds the pointer
    // and can still show it.
    screen.officialRoomToggle->gameObject().SetActive(false);

    GameObject& limitRow = GameObject::Create("PlayerLimit");
    limitRow.transform().SetParent(&rect, false);
    auto& limitRect = limitRow.AddComponent<RectTransform>();
    limitRect.SetSizeDelta(Vector2(320, 110));
    // Children are placed from this container's centre, so the minus button at (-100, -20) ends up
    // at (360, -60) on the screen.
    At(limitRect, 460, -40);
    Label(limitRect, "Caption", "Players", Vector2(320, 36), 0, 32, 20);
    MakeButton(limitRect, "MinusButton", "-", Vector2(60, 56), -100, -20, &root,
               "MinusUpPlayersCount");
    // The 20 is just a starting text; this builder sets no player count in the screen.
    screen.playersCountLabel =
        &Label(limitRect, "PlayersCount", "20", Vector2(100, 56), 0, -20, 28);
    MakeButton(limitRect, "PlusButton", "+", Vector2(60, 56), 100, -20, &root,
               "PlusUpPlayersCount");

    MakeButton(rect, "CreateButton", "Create", Vector2(320, 70), 460, -240, &root,
               "CreateGameBtnClick", std::nullopt, kAccent);
    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
}

void MenuTemplates::Register() {
    // A new template needs its name and builder paired in this table, or it can't be found by
    // name.
    const std::pair<const char*, TemplateLibrary::Builder> builders[] = {
        {kMainMenu, &BuildMainMenu},     {kConnection, &BuildConnection}, {kRoomRow, &BuildRoomRow},
        {kCreateRoom, &BuildCreateRoom}, {kMapButton, &BuildMapButton},
    };
    for (const auto& [name, builder] : builders) {
        // Lets Register be called again without effect, and keeps a builder already registered
        // under the name instead of replacing it.
        if (!TemplateLibrary::HasRegisteredBuilder(name))
            TemplateLibrary::RegisterBuilder(name, builder);
    }
}

}  // namespace sk

/*
 * Runs the screen where a player browses, searches and joins rooms. Showing it checks the
 * maintenance gate first and connects only when the gate is open; afterwards the controller's
 * events drive it, and list updates lead to RebuildRoomList, which filters the rooms and passes
 * them to ShowRoomPage for one page of rows. Row clicks, typed names and quick play all end in a
 * call on MultiplayerController with the loading panel raised. The search text, the page number
 * and the shared gameType decide what the list shows. A maintenance closure hides the loading
 * panel, leaves the room and disconnects.
 */
#include "menus/connection/GameConnectionScreen.h"

#include <cmath>

#include "core/moderation/ServerMaintenance.h"
#include "core/screens/ScreenManager.h"
#include "core/session/StorageController.h"
#include "match/rooms/MultiplayerController.h"
#include "match/rooms/ServerGate.h"
#include "menus/common/MenuUi.h"
#include "menus/connection/AvaibleRoomRowItem.h"
#include "menus/connection/EnterPasswordPanel.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

// Set by Awake and cleared by OnDestroy. WriteStatus and the password prompt reach the screen
// through it, and both accept that it may be null.
WorldStatic<Handle<GameConnectionScreen>> GameConnectionScreen::instance;

namespace {

MultiplayerController* Controller() {
    return (*MultiplayerController::instance).Get();
}

// The "mode" a listing carries, read as text and parsed, or as a number.
std::optional<int> ListedInt(const RoomInfo& room, const char* key) {
    auto it = room.properties.find(key);
    if (it == room.properties.end())
        return std::nullopt;
    // The number 3 and the text "3" both give 3. Text that does not parse gives nullopt, the same
    // as a missing key, so callers treat both as no mode listed.
    if (auto n = it->second.ToInteger())
        return static_cast<int>(*n);
    if (const std::string* text = it->second.AsString()) {
        int parsed = 0;
        if (Format::TryParseInt(*text, parsed))
            return parsed;
    }
    return std::nullopt;
}

}  // namespace

// A maximum of zero means no limit, so such a room is never full. With a maximum of 8, a room is
// full from 8 players on.
bool GameConnectionScreen::IsFull(const RoomInfo& room) {
    return room.maxPlayers > 0 && room.playerCount >= room.maxPlayers;
}

void GameConnectionScreen::DeclareMessages(MessageTable& t) {
    t.Add("OnJoinRandomBtn", &GameConnectionScreen::OnJoinRandomBtn);
    t.Add("OnCreateNewGameBtn", &GameConnectionScreen::OnCreateNewGameBtn);
    t.Add("OnLoadSavedGameBtn", &GameConnectionScreen::OnLoadSavedGameBtn);
    t.Add("OnCancelConnectingBtn", &GameConnectionScreen::OnCancelConnectingBtn);
    t.Add("PagingNextBtn", &GameConnectionScreen::PagingNextBtn);
    t.Add("HideNewGameCreationFailedPanel", &GameConnectionScreen::HideNewGameCreationFailedPanel);
    t.Add("OnBackButtonClick", &GameConnectionScreen::OnBackButtonClick);
}

// ------------------------------------------------------------------ lifecycle

void GameConnectionScreen::Awake() {
    BaseScreen::Awake();
    *instance = this;
    SubscribeToController();
    // A second Awake must not add the listeners again, or each click would run its handler twice.
    if (wired_)
        return;
    wired_ = true;
    if (Button* button = connectButton.Get())
        button->onClick.AddListener(*this, [this] { OnDirectConnectClick(); });
    else
        Debug::LogError("Connect Button is not assigned in GameConnectionScreen!");
    if (InputField* search = serverSearchInputField.Get())
        search->onValueChanged.AddListener(
            *this, [this](const std::string& text) { OnSearchTextChanged(text); });
    if (Button* button = openDirectConnectPanelButton.Get())
        button->onClick.AddListener(*this, [this] { OpenDirectConnectPanel(); });
    if (Button* button = panelConnectButton.Get())
        button->onClick.AddListener(*this, [this] { OnPanelConnectClick(); });
    if (Button* button = panelCancelButton.Get())
        button->onClick.AddListener(*this, [this] { CloseDirectConnectPanel(); });
    if (Button* button = closeMaintenanceButton.Get())
        button->onClick.AddListener(*this, [this] { CloseMaintenancePanel(); });
    // The token is kept so that OnDestroy can remove this listener; zero there stands for none
    // added.
    maintenanceToken_ = ServerMaintenance::AddStatusListener(
        *this, [this](bool closed) { OnMaintenanceChanged(closed); });
    // The listener is for changes, so a closure already in force at this point is applied by hand.
    if (ServerGate::IsMaintenance())
        OnMaintenanceChanged(true);
}

void GameConnectionScreen::Start() {
    // A screen made before the controller subscribes once both exist.
    SubscribeToController();
}

void GameConnectionScreen::SubscribeToController() {
    MultiplayerController* controller = Controller();
    // The flag is set only once a controller was found, so a call that comes too early leaves the
    // next one free to try again, and later calls add nothing.
    if (subscribed_ || controller == nullptr)
        return;
    subscribed_ = true;
    controller->RoomListUpdated.Subscribe(*this, [this] { OnRoomListUpdated(); });
    controller->JoinRoomFailed.Subscribe(*this, [this] { OnJoinRoomFailed(); });
    controller->ConnectionFailed.Subscribe(*this, [this] { OnConnectionFailed(); });
}

void GameConnectionScreen::OnDestroy() {
    if (MultiplayerController* controller = Controller()) {
        controller->RoomListUpdated.UnsubscribeAll(*this);
        controller->JoinRoomFailed.UnsubscribeAll(*this);
        controller->ConnectionFailed.UnsubscribeAll(*this);
    }
    if (maintenanceToken_ != 0)
        ServerMaintenance::RemoveStatusListener(maintenanceToken_);
    // Another screen may have made itself the instance since, and its entry must not be wiped.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void GameConnectionScreen::OnShow() {
    BaseScreen::OnShow();
    // A missing ServerMaintenance is only logged; the gate below decides whether the screen goes
    // on.
    if (ServerMaintenance::GetInstance() == nullptr)
        Debug::LogError(
            "[GameConnectionScreen] ОШИБКА: ServerMaintenance не найден! Вы добавили его на "
            "сцену?");
    // The room controller's gate: the maintenance switch, or a query set in its place.
    if (ServerGate::IsMaintenance()) {
        Debug::LogWarning(
            "[GameConnectionScreen] OnShow увидел, что серверы закрыты. Включаем панель.");
        OnMaintenanceChanged(true);
        // Returning here keeps the screen from calling Connect while the servers are closed.
        return;
    }
    // Raised before Connect and taken down by OnJoinedLobby, or by whichever failure, closure or
    // exit comes first.
    ShowLoading(true);
    if (MultiplayerController* controller = Controller())
        controller->Connect();
    menu_ui::MoveMainCameraTo(CameraPosForThisScreen);
    ClearRoomRows();
    // Shows the rooms the client already holds, without waiting for the next update.
    RebuildRoomList();
    menu_ui::SetActive(directConnectPanel, false);
}

void GameConnectionScreen::OnHide() {
    BaseScreen::OnHide();
    ShowLoading(false);
    menu_ui::SetActive(directConnectPanel, false);
}

void GameConnectionScreen::OnBackButtonClick() {
    BaseScreen::OnBackButtonClick();
    ShowLoading(false);
    if (menu_ui::IsShown(directConnectPanel))
        menu_ui::SetActive(directConnectPanel, false);
}

void GameConnectionScreen::ShowLoading(bool shown) {
    menu_ui::SetActive(LoadingPanel, shown);
}

// ------------------------------------------------------------------ controller reports

void GameConnectionScreen::SetNetworkLogText(std::string_view text) {
    // Stored even when the label is unset, so the latest text is not lost with it.
    networkLog_ = std::string(text);
    menu_ui::SetText(networkStatusLabel, networkLog_);
}

void GameConnectionScreen::OnJoinedLobby() {
    // A lobby report that arrives while another screen is showing changes nothing here.
    if (isActive)
        ShowLoading(false);
}

void GameConnectionScreen::WriteStatus(std::string_view text) {
    if (GameConnectionScreen* screen = (*instance).Get())
        screen->SetNetworkLogText(text);
}

void GameConnectionScreen::OnMaintenanceChanged(bool closed) {
    Debug::Log(Format::String(
        "[GameConnectionScreen] Вызван метод OnMaintenanceChanged. Состояние: {0}", closed));
    // An unassigned panel is only logged. A closure must still go on to leave the room and
    // disconnect.
    if (!maintenancePanel) {
        Debug::LogError("[GameConnectionScreen] maintenancePanel is not assigned!");
    } else {
        maintenancePanel->SetActive(closed);
        Debug::Log(std::string("[GameConnectionScreen] Панель ") +
                   (closed ? "показана" : "скрыта") + ".");
    }
    // Reopening only hides the panel. Nothing here reconnects; that takes another OnShow or a
    // join.
    if (!closed)
        return;
    menu_ui::SetText(maintenanceText, kMaintenanceText);
    ShowLoading(false);
    RoomClient& rooms = world().Service<RoomClient>();
    // The room is left before the connection is dropped, and the connection state is asked for
    // only after leaving, so each call is made only when it applies.
    if (rooms.InRoom())
        rooms.LeaveRoom();
    if (rooms.IsConnected())
        rooms.Disconnect();
}

void GameConnectionScreen::OnConnectionFailed() {
    menu_ui::SetLoadingIndicator(false);
    menu_ui::OpenScreen(&ScreenManager::mainMenuScreen);
}

void GameConnectionScreen::OnJoinRoomFailed() {
    // Only a screen that runs its routines can time the window.
    if (gameObject().activeInHierarchy())
        StartCoroutine(ShowJoinFailed());
}

Routine GameConnectionScreen::ShowJoinFailed() {
    menu_ui::SetLoadingIndicator(false);
    ShowLoading(false);
    menu_ui::SetActive(FailedToJoinRoomWindow, true);
    // The routine is suspended here while frames go on, and the window closes when the wait is
    // over.
    co_await WaitForSeconds{kJoinFailedShownFor};
    menu_ui::SetActive(FailedToJoinRoomWindow, false);
}

// ------------------------------------------------------------------ the list

void GameConnectionScreen::OnRoomListUpdated() {
    // The first update skips the time limit so the list fills at once. It does not set the rebuild
    // time, so it does not hold back the update after it.
    if (!roomListShownOnce) {
        roomListShownOnce = true;
        RebuildRoomList();
        return;
    }
    const float now = Time::realtimeSinceStartup();
    // An update that comes too soon is dropped, not queued. The next one to pass loses nothing, as
    // a rebuild reads the client's whole current list and not just the changes.
    if (now - lastRoomListRebuildTime > kRoomListThrottle) {
        lastRoomListRebuildTime = now;
        RebuildRoomList();
    }
}

void GameConnectionScreen::ClearRoomRows() {
    for (auto it = roomRows.rbegin(); it != roomRows.rend(); ++it) {
        AvaibleRoomRowItem* row = it->Get();
        // A row's object may have been destroyed elsewhere, in which case its handle is null and
        // there is nothing left to release.
        if (row == nullptr)
            continue;
        // The click listeners hold a room copy and this screen. Dropping them first means an old
        // row cannot start a join, whenever the destruction takes effect.
        if (Button* button = row->gameObject().GetComponent<Button>())
            button->onClick.RemoveAllListeners();
        Object::Destroy(&row->gameObject());
    }
    roomRows.clear();
    menu_ui::SetText(roomsPageIndexLbl, "0");
    menu_ui::SetText(maxRoomsCountLbl, "0");
}

// Both sides are lowered, so typing "ARE" finds a room called "Arena". The search text is not
// trimmed, so a space in it has to match too.
bool GameConnectionScreen::RoomNameMatchesSearch(const RoomInfo& room) const {
    return Format::ToLowerInvariant(room.name).find(Format::ToLowerInvariant(searchText)) !=
           std::string::npos;
}

void GameConnectionScreen::RebuildRoomList() {
    ClearRoomRows();
    const std::vector<RoomInfo>& listed = world().Service<RoomClient>().RoomList();
    Debug::Log("rooms = " + std::to_string(listed.size()));
    const StorageController* storage = (*StorageController::instance).Get();
    // Development builds list full rooms as well, though AddRoomRow still disables their buttons.
    // Without a storage controller the build counts as a normal one.
    const bool developmentBuild = storage != nullptr && storage->isDevelopmentBuild;
    // Outside the zombie mode, rooms of every mode are listed. Inside it, a room without a
    // readable mode is left out too, because an empty optional equals no number.
    const GameMode mode = *MultiplayerController::gameType;
    std::vector<RoomInfo> rooms;
    for (const RoomInfo& room : listed) {
        if (!developmentBuild && IsFull(room))
            continue;
        // Shown in the zombie mode, the list keeps that mode's rooms.
        if (mode == GameMode::ZombieSurvival &&
            ListedInt(room, MultiplayerController::ROOM_MODE_KEY) !=
                static_cast<int>(GameMode::ZombieSurvival))
            continue;
        if (!searchText.empty() && !RoomNameMatchesSearch(room))
            continue;
        rooms.push_back(room);
    }
    ShowRoomPage(rooms);
}

void GameConnectionScreen::ShowRoomPage(const std::vector<RoomInfo>& rooms) {
    // A page size of zero or less falls back to the constant, which keeps the division below from
    // dividing by zero.
    const int perPage = roomsPerPage > 0 ? roomsPerPage : kRoomsPerPage;
    const int pages =
        static_cast<int>(std::ceil(static_cast<float>(rooms.size()) / static_cast<float>(perPage)));
    // Stepping past the last page wraps to the first: 23 rooms at 10 a page make 3 pages, so page
    // index 3 becomes 0. This also catches a page left too high after a search shortens the list.
    // With no rooms the index is kept and the loop adds nothing.
    if (pages >= 1 && currentPage + 1 > pages)
        currentPage = 0;
    // Page index 2 at 10 a page starts at room 20; with 23 rooms the loop stops after room 22, as
    // the list ends before the page does.
    const std::size_t first = static_cast<std::size_t>(currentPage) * perPage;
    for (std::size_t i = first; i < rooms.size() && i < first + perPage; ++i)
        AddRoomRow(rooms[i]);
    // The index counts from zero and is shown counting from one.
    menu_ui::SetText(roomsPageIndexLbl, std::to_string(currentPage + 1));
    menu_ui::SetText(maxRoomsCountLbl, std::to_string(pages));
}

void GameConnectionScreen::AddRoomRow(const RoomInfo& room) {
    const GameObject* rowTemplate = roomRowTemplate.Get();
    RectTransform* content = avaiableRoomsScrollContent.Get();
    if (rowTemplate == nullptr || content == nullptr)
        return;
    GameObject& copy = Object::Instantiate(*rowTemplate, content, false);
    // The copy is switched on whatever the template's own state, so the template can stay hidden
    // in the scene.
    copy.SetActive(true);
    copy.transform().SetLocalScale(Vector3::one);
    AvaibleRoomRowItem* row = copy.GetComponent<AvaibleRoomRowItem>();
    // A template without the row component cannot be filled, so the copy is removed and does not
    // linger as a blank line outside roomRows, where ClearRoomRows would never find it.
    if (row == nullptr) {
        Object::Destroy(&copy);
        return;
    }
    row->Fill(room);
    if (Button* button = copy.GetComponent<Button>()) {
        // The room is captured by value: the filtered list it comes from is local to
        // RebuildRoomList and gone long before a click.
        button->onClick.AddListener(*this, [this, room] { OnRoomRowClick(room); });
        if (IsFull(room))
            button->SetInteractable(false);
    }
    roomRows.emplace_back(row);
}

void GameConnectionScreen::OnRoomRowClick(const RoomInfo& room) {
    if (IsFull(room))
        return;
    // The room's mode becomes the current one before any join. A missing or out-of-range number
    // leaves gameType as it was, so the cast never makes a value outside the known modes.
    if (auto mode = ListedInt(room, MultiplayerController::ROOM_MODE_KEY);
        mode && *mode >= 0 && *mode < kGameModeCount)
        *MultiplayerController::gameType = static_cast<GameMode>(*mode);
    // The listing says whether the room has a password; it never carries it.
    if (room.hasPassword) {
        if (EnterPasswordPanel* prompt = roomPasswordWindow.Get())
            prompt->Open(room);
        // Returns even without a prompt, so a protected room is never tried with an empty password
        // from here.
        return;
    }
    ShowLoading(true);
    if (MultiplayerController* controller = Controller())
        controller->JoinRoomByName(room.name, "");
}

void GameConnectionScreen::OnSearchTextChanged(const std::string& text) {
    searchText = text;
    // Filters the rooms already held, with no new request. The page is kept if it still exists in
    // the shorter result; otherwise ShowRoomPage goes back to the first.
    RebuildRoomList();
}

void GameConnectionScreen::PagingNextBtn(int step) {
    // Only the lower end is held here, so a step of -1 on the first page stays there. The upper
    // end is left to ShowRoomPage, which knows the page count and wraps.
    currentPage = std::max(0, currentPage + step);
    RebuildRoomList();
}

// ------------------------------------------------------------------ other buttons

void GameConnectionScreen::JoinTyped(std::string_view typedName, std::string_view typedPassword,
                                     const char* emptyWarning) {
    // Trimming turns a name of spaces into an empty one, which stops here with the caller's own
    // warning. An empty password is passed on as it is, since the room may have none.
    const std::string name = Format::Trim(typedName);
    const std::string password = Format::Trim(typedPassword);
    if (name.empty()) {
        Debug::LogWarning(emptyWarning);
        return;
    }
    ShowLoading(true);
    if (MultiplayerController* controller = Controller())
        controller->JoinRoomByName(name, password);
}

void GameConnectionScreen::OnDirectConnectClick() {
    // The search field doubles as the room name here, so the text that filters the list is also
    // the name joined directly.
    const InputField* name = serverSearchInputField.Get();
    const InputField* password = directConnectPasswordInput.Get();
    JoinTyped(name != nullptr ? name->text() : "", password != nullptr ? password->text() : "",
              "Room name cannot be empty for direct connection from main screen.");
}

void GameConnectionScreen::OpenDirectConnectPanel() {
    if (!directConnectPanel)
        return;
    directConnectPanel->SetActive(true);
    // Emptied on each opening, so an earlier name or password does not reappear.
    if (InputField* field = panelRoomNameInput.Get())
        field->SetText("");
    if (InputField* field = panelPasswordInput.Get())
        field->SetText("");
}

void GameConnectionScreen::OnPanelConnectClick() {
    const InputField* name = panelRoomNameInput.Get();
    const InputField* password = panelPasswordInput.Get();
    // Trimmed here as well, by the same rule as in JoinTyped, so that the panel closes only if a
    // join was tried. An empty name leaves it open for another attempt.
    const std::string typed = name != nullptr ? Format::Trim(name->text()) : std::string();
    JoinTyped(typed, password != nullptr ? password->text() : "",
              "Room name cannot be empty for direct connection from panel.");
    if (!typed.empty())
        CloseDirectConnectPanel();
}

void GameConnectionScreen::CloseDirectConnectPanel() {
    menu_ui::SetActive(directConnectPanel, false);
}

// Only puts the notice away. The closure itself is unchanged, and the next OnShow brings the panel
// back while the gate is still shut.
void GameConnectionScreen::CloseMaintenancePanel() {
    menu_ui::SetActive(maintenancePanel, false);
}

void GameConnectionScreen::OnJoinRandomBtn() {
    // The mode is then fixed to TeamFight before QuickPlay is called, replacing whatever a row
    // click or another screen left in gameType.
    ShowLoading(true);
    *MultiplayerController::gameType = GameMode::TeamFight;
    if (MultiplayerController* controller = Controller())
        controller->QuickPlay();
}

void GameConnectionScreen::OnCreateNewGameBtn() {
    menu_ui::OpenScreen(&ScreenManager::gameTypeSelectScreen);
}

void GameConnectionScreen::OnLoadSavedGameBtn() {
    menu_ui::OpenScreen(&ScreenManager::loadSavedGameScreen);
}

void GameConnectionScreen::OnCancelConnectingBtn() {
    if (MultiplayerController* controller = Controller())
        controller->LeaveAndDisconnect();
    // The loading panel of this screen and the manager's indicator are separate, so both are taken
    // down before the main menu opens.
    ShowLoading(false);
    menu_ui::SetLoadingIndicator(false);
    menu_ui::OpenScreen(&ScreenManager::mainMenuScreen);
}

void GameConnectionScreen::HideNewGameCreationFailedPanel() {
    menu_ui::SetActive(NewGameCreationFailedPanel, false);
}

}  // namespace sk

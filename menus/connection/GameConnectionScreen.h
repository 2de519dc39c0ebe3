#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screens/BaseScreen.h"
#include "menus/connection/AvaibleRoomRowItem.h"
#include "menus/connection/EnterPasswordPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/net/Messages.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

// The room list: connects on every show, lists the lobby's open rooms a page
// at a time with a name filter, joins a listed room (asking for its password
// when it has one) or one typed by name, plays at once, and opens the
// create-room and saved-maps screens. The room controller writes its progress
// into the status line and tells the screen when the lobby is joined.
class GameConnectionScreen : public BaseScreen {
public:
    static constexpr const char* kMaintenanceText =
        "Servers are temporarily closed\nfor maintenance";
    static constexpr int kRoomsPerPage = 17;
    // Lobby updates after the first rebuild at most this often (seconds).
    static constexpr float kRoomListThrottle = 7.3f;
    static constexpr float kJoinFailedShownFor = 1.0f;

    // The last screen that woke, or empty.
    static WorldStatic<Handle<GameConnectionScreen>> instance;

    // ---- set in the scene ----
    Handle<Text> networkStatusLabel;
    Handle<GameObject> roomRowTemplate;
    Handle<RectTransform> avaiableRoomsScrollContent;
    Handle<GameObject> LoadingPanel;
    Handle<GameObject> NewGameCreationFailedPanel;
    Handle<Transform> CameraPosForThisScreen;
    Handle<GameObject> FailedToJoinRoomWindow;
    Handle<Text> roomsPageIndexLbl;
    Handle<Text> maxRoomsCountLbl;
    // ---- held by the screen ----
    bool roomListShownOnce = false;
    float lastRoomListRebuildTime = -1.0f;
    int roomsPerPage = kRoomsPerPage;
    std::vector<Handle<AvaibleRoomRowItem>> roomRows;
    // ---- set in the scene ----
    Handle<EnterPasswordPanel> roomPasswordWindow;
    // ---- held by the screen ----
    int currentPage = 0;
    // ---- set in the scene ----
    Handle<InputField> serverSearchInputField;
    Handle<InputField> directConnectPasswordInput;
    Handle<Button> connectButton;
    // ---- held by the screen ----
    std::string searchText;
    // ---- set in the scene ----
    Handle<GameObject> directConnectPanel;
    Handle<InputField> panelRoomNameInput;
    Handle<InputField> panelPasswordInput;
    Handle<Button> openDirectConnectPanelButton;
    Handle<Button> panelConnectButton;
    Handle<Button> panelCancelButton;
    Handle<GameObject> maintenancePanel;
    Handle<Button> closeMaintenanceButton;
    Handle<Text> maintenanceText;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackButtonClick() override;
    void OnShow() override;
    void OnHide() override;

    // ---- called by the room controller ----
    void SetNetworkLogText(std::string_view text);
    const std::string& networkLog() const { return networkLog_; }
    // Hides the loading panel while the screen is shown.
    void OnJoinedLobby();
    // The status line of the current screen, if any (nothing without one).
    static void WriteStatus(std::string_view text);

    // ---- buttons ----
    void OnJoinRandomBtn();
    void OnCreateNewGameBtn();
    void OnLoadSavedGameBtn();
    void OnCancelConnectingBtn();
    void PagingNextBtn(int step);
    void HideNewGameCreationFailedPanel();
    void OnDirectConnectClick();
    void OpenDirectConnectPanel();
    void OnPanelConnectClick();
    void CloseDirectConnectPanel();
    void CloseMaintenancePanel();
    void OnSearchTextChanged(const std::string& text);

    // ---- own operations ----
    void OnMaintenanceChanged(bool closed);
    void ClearRoomRows();
    void RebuildRoomList();
    void ShowRoomPage(const std::vector<RoomInfo>& rooms);
    void AddRoomRow(const RoomInfo& room);
    void OnRoomRowClick(const RoomInfo& room);
    bool RoomNameMatchesSearch(const RoomInfo& room) const;
    void OnRoomListUpdated();
    void OnConnectionFailed();
    void OnJoinRoomFailed();
    Routine ShowJoinFailed();

    static bool IsFull(const RoomInfo& room);

private:
    void SubscribeToController();
    void ShowLoading(bool shown);
    void JoinTyped(std::string_view name, std::string_view password, const char* emptyWarning);

    std::string networkLog_;
    bool subscribed_ = false;
    bool wired_ = false;
    int maintenanceToken_ = 0;
};

}  // namespace sk

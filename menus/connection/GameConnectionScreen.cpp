#include "menus/connection/GameConnectionScreen.h"

#include "core/moderation/ServerMaintenance.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<GameConnectionScreen>> GameConnectionScreen::instance;

void GameConnectionScreen::Awake() {
    *instance = this;
}

void GameConnectionScreen::Start() {
    maintenanceToken_ = ServerMaintenance::AddStatusListener(
        *this, [this](bool closed) { OnMaintenanceChanged(closed); });
}

void GameConnectionScreen::OnDestroy() {
    if (maintenanceToken_ != 0)
        ServerMaintenance::RemoveStatusListener(maintenanceToken_);
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void GameConnectionScreen::SetNetworkLogText(std::string_view text) {
    networkLog_ = std::string(text);
    if (Text* line = networkLogText.Get())
        line->SetText(networkLog_);
}

void GameConnectionScreen::OnJoinedLobby() {
    if (!isActiveAndEnabled())
        return;
    if (GameObject* panel = loadingPanel.Get())
        panel->SetActive(false);
}

void GameConnectionScreen::OnMaintenanceChanged(bool closed) {
    if (GameObject* panel = maintenancePanel.Get())
        panel->SetActive(closed);
    if (!closed)
        return;
    if (Text* text = maintenanceText.Get())
        text->SetText(kMaintenanceText);
    if (RoomClient* rooms = RoomClient::Current(); rooms != nullptr && rooms->IsConnected())
        rooms->Disconnect();
}

void GameConnectionScreen::WriteStatus(std::string_view text) {
    if (GameConnectionScreen* screen = (*instance).Get())
        screen->SetNetworkLogText(text);
}

}  // namespace sk

/*
 * Asks for the password of one listed room and passes it to the room controller. Open stores the
 * room, the connect button joins it by name, and Hide closes the prompt and forgets the room.
 */
#include "menus/connection/EnterPasswordPanel.h"

#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "menus/connection/GameConnectionScreen.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"

namespace sk {

void EnterPasswordPanel::Awake() {
    if (Button* button = connectButton.Get())
        button->onClick.AddListener(*this, [this] { OnConnectClick(); });
    if (Button* button = cancelButton.Get())
        button->onClick.AddListener(*this, [this] { OnCancelClick(); });
    menu_ui::SetActive(passwordPanel, false);
}

void EnterPasswordPanel::Open(const RoomInfo& room) {
    menu_ui::SetActive(passwordPanel, true);
    // A copy is kept, because the list can be rebuilt while the prompt is open.
    selectedRoom = room;
    if (InputField* input = passwordInput.Get())
        input->SetText("");
}

void EnterPasswordPanel::OnConnectClick() {
    const InputField* input = passwordInput.Get();
    const std::string password = Format::Trim(input != nullptr ? input->text() : "");
    // Spaces alone count as empty after trimming. The prompt stays open with its room, so the
    // player can type again.
    if (password.empty()) {
        Debug::LogWarning("Password cannot be empty.");
        return;
    }
    if (!selectedRoom) {
        Hide();
        return;
    }
    if (GameConnectionScreen* screen = (*GameConnectionScreen::instance).Get())
        menu_ui::SetActive(screen->LoadingPanel, true);
    if (MultiplayerController* controller = (*MultiplayerController::instance).Get())
        controller->JoinRoomByName(selectedRoom->name, password);
    // Comes after the join, because Hide resets selectedRoom, whose name is read there.
    Hide();
}

void EnterPasswordPanel::OnCancelClick() {
    Hide();
}

void EnterPasswordPanel::Hide() {
    menu_ui::SetActive(passwordPanel, false);
    selectedRoom.reset();
}

}  // namespace sk

#pragma once

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/net/Messages.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace sk {

// The room list's password prompt for a listed room that has a password.
class EnterPasswordPanel : public MonoBehaviour {
public:
    Handle<GameObject> passwordPanel;
    Handle<InputField> passwordInput;
    Handle<Button> connectButton;
    Handle<Button> cancelButton;
    std::optional<RoomInfo> selectedRoom;

    void Awake() override;

    void Open(const RoomInfo& room);
    void OnConnectClick();
    void OnCancelClick();
    void Hide();
};

}  // namespace sk

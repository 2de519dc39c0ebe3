/*
 * Keeps a single connection screen registered and writes status text into its label; Awake claims
 * the shared instance and OnDestroy gives it back.
 */
#include "menus/connection/MultiplayerConnectScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace sk {

WorldStatic<Handle<MultiplayerConnectScreen>> MultiplayerConnectScreen::instance;

void MultiplayerConnectScreen::Awake() {
    if (MultiplayerConnectScreen* existing = (*instance).Get();
        existing != nullptr && existing != this) {
        Object::Destroy(&gameObject());
        return;
    }
    *instance = this;
    if (!log)
        log = gameObject().GetComponentInChildren<Text>(true);
}

void MultiplayerConnectScreen::OnDestroy() {
    // A rejected duplicate also ends up here, and must not clear the first copy's registration.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void MultiplayerConnectScreen::SetLogText(std::string_view text) {
    if (Text* label = log.Get()) {
        label->SetColor(Color::white);
        label->SetText(std::string(text));
    }
}

}  // namespace sk

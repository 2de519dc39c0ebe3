#include "content/hud/overlay/HudOverlayLink.h"

#include "hud/window/GameWindow.h"

namespace sk {

void HudOverlayLink::Start() {
    GameWindow* window = GameWindow::Get();
    if (window == nullptr)
        return;
    if (GameObject* hud = window->MainUI.Get(); hud != nullptr && hudWidgets)
        hudWidgets->transform().SetParent(&hud->transform(), false);
    if (pauseWindow)
        window->PausePanel = pauseWindow;
}

}  // namespace sk

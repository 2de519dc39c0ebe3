/*
 * Fills the window's fields from the overlay's handles and the overlay's from the window in a
 * single pass, with each join guarded on its own, so a missing piece skips only the steps that use
 * it.
 */
#include "content/hud/overlay/HudOverlayLink.h"

#include "content/hud/overlay/HudOverlay.h"
#include "hud/pause/PauseWindow.h"
#include "hud/smallcontrols/UITransparencyToggle.h"
#include "hud/window/GameWindow.h"
#include "hud/window/RespawnFadePanel.h"
#include "platform/engine/Object.h"
#include "sandbox/saving/SaveGamePanel.h"

namespace sk {

void HudOverlayLink::Start() {
    GameWindow* window = GameWindow::Get();
    GameObject* hud = window != nullptr ? window->MainUI.Get() : nullptr;
    if (hud != nullptr && hudWidgets)
        hudWidgets->transform().SetParent(&hud->transform(), false);
    if (window != nullptr && pauseWindow)
        window->PausePanel = pauseWindow;
    if (window != nullptr && respawnFade)
        window->respawnPanel = respawnFade;
    if (UITransparencyToggle* toggle = transparency.Get()) {
        if (hud != nullptr)
            toggle->uiRootContainer = &hud->transform();
        // Last, because the switch gathers what it fades when it starts: its container is set and
        // the widgets have moved under the HUD by now.
        toggle->gameObject().SetActive(true);
    }
    PauseWindow* pause = pauseWindow ? pauseWindow->GetComponent<PauseWindow>() : nullptr;
    // True includes inactive objects, so a closed save panel is found too.
    SaveGamePanel* save = Object::FindObjectOfType<SaveGamePanel>(true);
    if (pause != nullptr && save != nullptr) {
        pause->saveGamePanel = &save->gameObject();
        for (Transform* t : pauseWindow->GetComponentsInChildren<Transform>(true)) {
            if (t->gameObject().name() == HudOverlay::kSaveMapButton)
                t->gameObject().SetActive(true);
        }
    }
}

}  // namespace sk

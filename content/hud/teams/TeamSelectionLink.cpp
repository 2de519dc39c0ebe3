#include "content/hud/teams/TeamSelectionLink.h"

#include "hud/window/GameWindow.h"

namespace sk {

void TeamSelectionLink::Awake() {
    GameWindow* window = GameWindow::Get();
    if (window == nullptr || !chooser) {
        world().log().Warning(
            "TeamSelectionLink: no window or chooser; the window keeps its own "
            "team selection panel");
        return;
    }
    // In the place of the window's own (empty) panel.
    window->teamSelectionPanel = chooser.Get();
}

}  // namespace sk

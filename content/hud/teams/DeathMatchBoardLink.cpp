/*
 * Puts the built board in its place at Start, or leaves it hidden if a link in the chain from
 * window to widget to figure is empty.
 */
#include "content/hud/teams/DeathMatchBoardLink.h"

#include "hud/scores/FragsWidget.h"
#include "hud/window/GameWindow.h"

namespace sk {

void DeathMatchBoardLink::Start() {
    GameObject* moved = board.Get();
    const GameWindow* window = GameWindow::Get();
    const FragsWidget* scores = window != nullptr ? window->fragsWidget.Get() : nullptr;
    GameObject* figure = scores != nullptr ? scores->DeathMatchPanel.Get() : nullptr;
    if (moved == nullptr || figure == nullptr)
        return;
    // With false the board keeps its local placement, now measured from the figure.
    moved->transform().SetParent(&figure->transform(), false);
    moved->SetActive(true);
}

}  // namespace sk

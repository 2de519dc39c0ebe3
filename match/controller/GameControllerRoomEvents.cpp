/*
 * Forwards five room notifications to the match controller with their arguments unchanged. Each
 * one resolves the handle again, so a notification that finds no controller is dropped quietly.
 * Nothing is decided here: whether this client is the master, for instance, is tested in the
 * controller's own methods.
 */
#include "match/controller/GameControllerRoomEvents.h"

#include "match/controller/GameController.h"

namespace sk {

void GameControllerRoomEvents::OnPlayerEnteredRoom(const Player& player) {
    if (GameController* c = controller.Get())
        c->OnPlayerEnteredRoom(player);
}

void GameControllerRoomEvents::OnPlayerLeftRoom(const Player& player) {
    if (GameController* c = controller.Get())
        c->OnPlayerLeftRoom(player);
}

void GameControllerRoomEvents::OnMasterClientSwitched(const Player& newMaster) {
    if (GameController* c = controller.Get())
        c->OnMasterClientSwitched(newMaster);
}

void GameControllerRoomEvents::OnRoomPropertiesUpdate(const ValueTable& changed) {
    if (GameController* c = controller.Get())
        c->OnRoomPropertiesUpdate(changed);
}

void GameControllerRoomEvents::OnRemoteInstantiate(NetworkView& view, const RpcInfo& info) {
    if (GameController* c = controller.Get())
        c->OnRemoteInstantiate(view, info);
}

}  // namespace sk

#pragma once

#include <memory>
#include <string>

#include "content/maps/MapSceneBuilder.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/connection/GameConnectionScreen.h"
#include "platform/engine/SceneSystem.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk::testing {

// A room service and N game worlds, each with the map scenes, an empty
// "MainMenu" scene, a connection screen and a MultiplayerController that
// connects as user "u<i>" (nickname preference "login" = "n<i>").
class RoomsBed : public RoomTestBed {
public:
    explicit RoomsBed(std::size_t worlds);

    MultiplayerController& mc(std::size_t i);
    GameConnectionScreen& screen(std::size_t i);
    std::string status(std::size_t i) { return screen(i).networkLog(); }
    std::string scene(std::size_t i) { return world(i).scenes().activeSceneName(); }
    bool Logged(std::size_t i, const std::string& text) { return world(i).log().Contains(text); }

    // Runs `fn` with world i current.
    template <class Fn>
    void On(std::size_t i, Fn&& fn) {
        harness.Run(i, std::forward<Fn>(fn));
    }
    // Connects client i through the controller and waits for the lobby.
    bool ConnectToLobby(std::size_t i);
    bool ConnectAllToLobby();
    // Steps until client i is in a room with its map scene loaded.
    bool WaitInRoom(std::size_t i);
};

}  // namespace sk::testing

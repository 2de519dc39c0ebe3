/*
 * Builds the worlds for room tests and steps them until a client reaches the lobby or a room. The
 * constructor passes the world setup to the base, then gives each world its own token and nickname
 * before the first step, so the controllers start with both in place. The waits report through
 * their result whether the condition was met.
 */
#include "match/rooms/tests/RoomsBed.h"

#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"

namespace sk::testing {

namespace {

void PrepareGameWorld(World& world) {
    MapSceneBuilder::AddTo(world.scenes());
    world.scenes().AddBuilder("MainMenu", [](World&) {});
    GameObject& screen = world.CreateGameObject("GameConnectionScreen");
    screen.AddComponent<GameConnectionScreen>();
    Object::DontDestroyOnLoad(&screen);
    world.CreateGameObject("MultiplayerController").AddComponent<MultiplayerController>();
}

}  // namespace

RoomsBed::RoomsBed(std::size_t worlds) : RoomTestBed(worlds, {}, 1.0f / 30.0f, PrepareGameWorld) {
    for (std::size_t i = 0; i < worlds; ++i) {
        On(i, [i] {
            *MultiplayerController::sessionTokenSource = [i] {
                // The index is captured by value because this can run after the loop has moved on:
                // world 1 yields "tok:u1".
                return "tok:u" + std::to_string(i);
            };
        });
        world(i).preferences().SetString("login", "n" + std::to_string(i));
    }
    Step();  // controllers start
}

MultiplayerController& RoomsBed::mc(std::size_t i) {
    return *MultiplayerController::instance.Get(world(i)).Get();
}

GameConnectionScreen& RoomsBed::screen(std::size_t i) {
    return *GameConnectionScreen::instance.Get(world(i)).Get();
}

bool RoomsBed::ConnectToLobby(std::size_t i) {
    On(i, [&] { mc(i).Connect(); });
    return StepUntil([&] { return client(i).InLobby(); });
}

bool RoomsBed::ConnectAllToLobby() {
    // Clients connect one after another, and the first failure leaves the later ones untried.
    for (std::size_t i = 0; i < size(); ++i) {
        if (!ConnectToLobby(i))
            return false;
    }
    return true;
}

bool RoomsBed::WaitInRoom(std::size_t i) {
    // Joining and scene loading finish separately, so both are awaited.
    return StepUntil([&] {
        const Room* room = client(i).CurrentRoom();
        return client(i).InRoom() && room != nullptr && !world(i).scenes().loadPending() &&
               world(i).scenes().activeSceneName() != "MainMenu" &&
               !world(i).scenes().activeSceneName().empty();
    });
}

}  // namespace sk::testing

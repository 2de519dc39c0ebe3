#pragma once

#include <string>
#include <vector>

#include "core/screens/ScreenManager.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/connection/GameConnectionScreen.h"
#include "menus/gametype/GameTypeSelectScreen.h"
#include "menus/mainmenu/MainMenuScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/roomclient/testing/RoomTestBed.h"
#include "platform/ui/InputField.h"

namespace sk::testing {

// A room service and N devices. Each has the map scenes, the menu scene as
// the game builds it (catalogue and screens), a signed-in session for user
// "u<i>" with the room nickname "n<i>", and the room controller. Devices are
// driven the way a player drives them: clicks at the widgets' places on a
// 1280 x 720 screen and typed text.
class MenuBed : public RoomTestBed {
public:
    explicit MenuBed(std::size_t devices);

    // Loads the menu scene on device i and waits for its first frame.
    bool OpenMenu(std::size_t i);

    ScreenManager& screens(std::size_t i);
    MainMenuScreen& mainMenu(std::size_t i);
    GameConnectionScreen& roomList(std::size_t i);
    GameTypeSelectScreen& createRoom(std::size_t i);
    MultiplayerController& controller(std::size_t i);
    std::string scene(std::size_t i) { return world(i).scenes().activeSceneName(); }
    bool Logged(std::size_t i, const std::string& text) { return world(i).log().Contains(text); }

    // The first object named `name` under `root` (inactive ones too).
    static GameObject* Child(GameObject& root, const std::string& name);
    // The object `name` under screen `screen` of device i, or a failure.
    GameObject& Widget(std::size_t i, BaseScreen& screen, const std::string& name);

    // A press and release at the middle of the object's rectangle, then a
    // frame. False when no active widget takes the pointer there.
    bool Click(std::size_t i, GameObject& widget);
    bool Click(std::size_t i, Component& widget) { return Click(i, widget.gameObject()); }
    // Clicks the field, types `text` over what it held, and ends the edit.
    bool Type(std::size_t i, InputField& field, const std::string& text);

    // Steps until device i is in a room with its map scene loaded.
    bool WaitInRoom(std::size_t i);
    // Device i connects through its room controller (no menu) and reaches the lobby.
    bool ConnectRaw(std::size_t i);
    // Steps until device i is in the lobby.
    bool WaitInLobby(std::size_t i);

    template <class Fn>
    void On(std::size_t i, Fn&& fn) {
        harness.Run(i, std::forward<Fn>(fn));
    }
};

}  // namespace sk::testing

/*
 * Takes a headless run from the main menu into a room, one step per call after a frame, without
 * ever blocking. Three flags that only go from false to true carry the progress: connect asked,
 * lobby noted, quick play asked. Each call looks at the world as it is now and returns early until
 * the next step is possible, so the connection advances between calls.
 */
#include "app/game/QuickPlayDriver.h"

#include "core/catalogue/DataModel.h"
#include "core/screens/ScreenManager.h"
#include "core/session/GameSession.h"
#include "core/session/scenes/MainMenuScene.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/mainmenu/MainMenuScreen.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

// A mode implies connecting, because quick play starts from the lobby: connect=false with a mode
// still gives connect_=true. A map without a mode is never read.
QuickPlayDriver::QuickPlayDriver(World& world, bool connect, std::optional<GameMode> mode,
                                 std::optional<MapID> map, Output output)
    : world_(world),
      connect_(connect || mode.has_value()),
      mode_(mode),
      map_(map),
      output_(std::move(output)) {}

void QuickPlayDriver::Say(const std::string& line) {
    if (output_)
        output_(line);
}

std::optional<int> QuickPlayDriver::AfterFrame() {
    // Without a mode the lobby note is the last step; with one, the quick play request is.
    if (!connect_ || (lobbyNoted_ && (!mode_ || quickPlayAsked_)))
        return std::nullopt;
    World::Scope scope(world_);
    MultiplayerController* controller = (*MultiplayerController::instance).Get();
    if (controller == nullptr)
        return std::nullopt;
    if (!connectAsked_) {
        // The sign-in sets isLoggedIn only once the profile is loaded and the
        // account is not banned; the main menu follows it.
        const GameSession* session = GameSession::GetInstance();
        if (world_.scenes().activeSceneName() != MainMenuScene::kName || session == nullptr ||
            !session->isLoggedIn)
            return std::nullopt;
        // The menu drops any connection when it shows: connect only once it
        // is up, through its multiplayer button (the room list connects).
        const ScreenManager* screens = (*ScreenManager::instance).Get();
        auto* menu = screens != nullptr
                         ? dynamic_cast<MainMenuScreen*>(screens->mainMenuScreen.Get())
                         : nullptr;
        // Without a screen manager there is no menu to wait for, and the controller is asked
        // directly below.
        if (screens != nullptr && (menu == nullptr || !menu->isActive))
            return std::nullopt;
        // Set before the request, so later frames go on to the lobby check and never ask twice.
        connectAsked_ = true;
        Say("rooms: connecting");
        if (menu != nullptr)
            menu->OnMultiplayerBtnClick();
        else
            controller->Connect();
        return std::nullopt;
    }
    const RoomClient& rooms = world_.Service<RoomClient>();
    if (!rooms.InLobby())
        return std::nullopt;
    if (!lobbyNoted_) {
        lobbyNoted_ = true;
        Say("rooms: in the lobby, " + std::to_string(rooms.CountOfRooms()) + " rooms listed");
    }
    if (!mode_ || quickPlayAsked_)
        return std::nullopt;
    quickPlayAsked_ = true;
    // Dust2 remains only when no map was given and no catalogue exists.
    MapID map = MapID::Dust2;
    if (map_)
        map = *map_;
    else if (const DataModel* catalogue = (*DataModel::instance).Get())
        map = catalogue->GetDefaultMapForMode(*mode_);
    *MultiplayerController::gameType = *mode_;
    controller->selectedMapID = map;
    Say("rooms: quick play " + std::string(GameModeName(*mode_)) + " (map " +
        std::string(MapIDName(map)) + " when a room is created)");
    controller->QuickPlay();
    return std::nullopt;
}

}  // namespace sk

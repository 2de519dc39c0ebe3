/*
 * Assembles one game by building its parts around the runner's world and hanging them on the
 * runner's hooks, which then drive them. Starting wires the services and opens the window; each
 * step handles window events first, then moves the world, then draws and lets the drivers act.
 */
#include "app/game/GameProgram.h"

#include "app/game/GameWiring.h"
#include "content/models/SceneLook.h"
#include "match/rooms/EmbeddedRoomService.h"
#include "match/rooms/RoomsBootstrap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {
// Game time a reached room goal keeps running, so the others see this player.
constexpr int kGoalLingerSeconds = 2;
}  // namespace

// Members are built in the header's order, which the list depends on: options_ comes first because
// the runner copies it and the display refers to it, and runner_ precedes whatever takes its
// world. At 60 frames a second the goal is given 2 * 60 = 120 frames to linger.
GameProgram::GameProgram(GameOptions options, std::optional<SignInDriver::Account> account,
                         Output output)
    : options_(std::move(options)),
      output_(std::move(output)),
      runner_(options_),
      display_(runner_.world(), options_, output_),
      signIn_(runner_.world(), std::move(account), options_.exitOnMenu, output_),
      quickPlay_(runner_.world(), options_.connect, options_.quickPlay, options_.map, output_),
      goal_(runner_.world(), options_.untilPlayers, kGoalLingerSeconds * options_.framesPerSecond,
            output_),
      autoplay_(runner_.world(), options_.autoplay, output_) {
    runner_.SetOutput(output_);
    autoplay_.SetBufferedCalls([this]() -> std::optional<std::size_t> {
        const Room* room = world().Service<RoomClient>().CurrentRoom();
        EmbeddedRoomService* service = EmbeddedService();
        // Nullopt keeps "nothing to ask" apart from a real count of 0.
        if (service == nullptr || room == nullptr)
            return std::nullopt;
        return service->service().BufferedCallCount(room->name);
    });
    runner_.SetStartUp([this] {
        // Returning false makes Start end with code 1 before a window opens.
        if (!GameWiring::WireServices(world(), options_, output_, hostedRooms_))
            return false;
        display_.Open();
        return true;
    });
    runner_.SetBeforeFrame([this] { return display_.BeforeFrame(); });
    if (options_.standIns > 0) {
        world().scenes().sceneLoaded += [this](const std::string& name) {
            if (name == options_.scene) {
                World::Scope scope(world());
                SceneLook::AddFigures(options_.standIns);
            }
        };
    }
    if (options_.untilPlayers > 0)
        runner_.SetOutOfFramesCode(4);
    runner_.SetAfterFrame([this]() -> std::optional<int> {
        // The order sets priority: a code from the display or the sign-in skips the rest for that
        // frame.
        if (std::optional<int> code = display_.AfterFrame(runner_.framesRun()))
            return code;
        if (std::optional<int> code = signIn_.AfterFrame())
            return code;
        quickPlay_.AfterFrame();
        autoplay_.AfterFrame();
        return goal_.AfterFrame();
    });
}

GameProgram::~GameProgram() = default;

// Looks the service up afresh on each call: the one wired at start-up wins, otherwise the
// bootstrap object in the world is searched, and a miss at any step gives nullptr.
EmbeddedRoomService* GameProgram::EmbeddedService() {
    if (hostedRooms_)
        return hostedRooms_.get();
    World::Scope scope(world());
    GameObject* object = GameObject::Find(RoomsBootstrap::kObjectName);
    RoomsBootstrap* bootstrap =
        object != nullptr ? object->GetComponent<RoomsBootstrap>() : nullptr;
    return bootstrap != nullptr ? bootstrap->embeddedService() : nullptr;
}

std::string GameProgram::embeddedRoomAddress() {
    EmbeddedRoomService* service = EmbeddedService();
    return service != nullptr ? service->address() : std::string();
}

}  // namespace sk

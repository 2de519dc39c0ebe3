#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game/AutoplayDriver.h"
#include "app/game/GameDisplay.h"
#include "app/game/GameOptions.h"
#include "app/game/GameRunner.h"
#include "app/game/QuickPlayDriver.h"
#include "app/game/RoomGoal.h"
#include "app/game/SignInDriver.h"

namespace sk {

class EmbeddedRoomService;
class World;

// One game as the program runs it: the runner, its window (unless headless),
// the services chosen by the options, and the headless drivers (sign-in form, connect and quick
// play, the room goal, autoplay). The scenes must be registered first (GameWiring::RegisterScenes).
// Several programs can live in one process.
class GameProgram {
public:
    using Output = std::function<void(const std::string&)>;

    GameProgram(GameOptions options, std::optional<SignInDriver::Account> account, Output output);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    World& world() { return runner_.world(); }
    GameRunner& runner() { return runner_; }
    GameDisplay& display() { return display_; }

    int Run(const std::atomic<bool>& stop) { return runner_.Run(stop); }
    // Pieces of Run, to interleave several games on one thread.
    std::optional<int> Start() { return runner_.Start(); }
    std::optional<int> StepOnce() { return runner_.StepOnce(); }
    void Finish() { runner_.Finish(); }

    // "127.0.0.1:port" of the embedded room service once started; empty when
    // the game uses a room server.
    std::string embeddedRoomAddress();
    // The room service this game embeds, or nullptr.
    EmbeddedRoomService* EmbeddedService();

private:
    GameOptions options_;
    Output output_;
    GameRunner runner_;
    GameDisplay display_;
    SignInDriver signIn_;
    QuickPlayDriver quickPlay_;
    RoomGoal goal_;
    AutoplayDriver autoplay_;
    // After the runner: detached from its world before the world goes.
    std::unique_ptr<EmbeddedRoomService> hostedRooms_;
};

}  // namespace sk

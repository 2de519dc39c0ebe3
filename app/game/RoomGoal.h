#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sk {

class World;

// Ends a headless run once the room holds the wanted number of players: it
// reports the moment, keeps the game running for `lingerFrames` more frames
// (so the other players see this one before it leaves), then asks for exit 0.
class RoomGoal {
public:
    using Output = std::function<void(const std::string&)>;

    RoomGoal(World& world, int players, int lingerFrames, Output output);

    // Runs after each frame; an exit code when the run should end.
    std::optional<int> AfterFrame();
    bool reached() const { return reached_; }

private:
    World& world_;
    int players_;
    int lingerFrames_;
    Output output_;
    bool reached_ = false;
    int framesSince_ = 0;
};

}  // namespace sk

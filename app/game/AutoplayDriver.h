#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Vector2.h"

namespace sk {

class World;

// Test tooling for headless runs (--autoplay): once the game is in a map it
// picks a team (alternating by actor number in team modes), and once our
// character exists it walks, turns and jumps on a fixed pattern, so soak
// tests and benchmarks play real matches without a person. It prints the
// characters it sees whenever they change and every ten seconds of game time:
//   autoplay: 20 s, 2 characters: actor 1 Rudy (TeamA), actor 2 Boss (TeamB)
class AutoplayDriver {
public:
    using Output = std::function<void(const std::string&)>;
    static constexpr double kReportSeconds = 10.0;

    // What the pattern asks at a moment, `seconds` after our character appeared.
    struct Input {
        Vector2 move;           // stick: x strafe, y forward
        float turnRate = 0.0f;  // degrees a second of the aim's yaw
        bool jump = false;      // press jump in this frame
    };
    // A six-second cycle: walk forward curving right, stand turning left,
    // strafe right, strafe left; a jump every three seconds. `frameTime` is
    // the frame's length (a jump falls in the frame that crosses its moment).
    static Input PatternAt(double seconds, double frameTime);

    AutoplayDriver(World& world, bool enabled, Output output);

    // Runs after each frame (sets the input of the next one); never ends the run.
    std::optional<int> AfterFrame();

    // "2 characters: actor 1 Rudy (TeamA), actor 2 Boss (TeamB)": every
    // character this client sees, by owner.
    static std::string CharactersLine(World& world);

private:
    void Say(const std::string& line);

    World& world_;
    bool enabled_;
    Output output_;
    bool teamChosen_ = false;
    bool spawnedNoted_ = false;
    double spawnedAt_ = 0;
    double nextReport_ = 0;
    float aimYaw_ = 0.0f;
    std::string lastCharacters_;
};

}  // namespace sk

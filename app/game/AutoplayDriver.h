#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/Vector2.h"

namespace sk {

class CharacterMotor;
class World;

// Test tooling for headless runs (--autoplay): once the game is in a map it
// picks a team (alternating by actor number in team modes, capture the flag
// and knives only among them), and once our character exists it walks,
// turns and jumps on a fixed pattern and, from its
// third cycle on, shoots in bursts at the nearest other character (respawning
// a few seconds after a death, playing on after a period's end), so soak
// tests and benchmarks play real matches without a person. It prints the
// characters it sees whenever they change and every ten seconds of game time,
// with what it has done in combat and, where this game hosts the room, the
// room's buffered calls:
//   autoplay: 20 s, 2 characters: actor 1 Rudy (TeamA), actor 2 Boss (TeamB)
//   autoplay: 20 s, combat: 31 bursts, 4 hits taken, 0 deaths, nearest 9 m, 6 buffered calls
class AutoplayDriver {
public:
    using Output = std::function<void(const std::string&)>;
    static constexpr double kReportSeconds = 10.0;
    static constexpr double kRespawnSeconds = 3.0;
    // Fire is held only from this long after our character appeared, so the
    // first cycles show the moves alone.
    static constexpr double kFightAfterSeconds = 12.0;
    // From then on, while the nearest other living character is farther than
    // this, the pattern's walks head for it: patterns that each drift one way
    // would otherwise carry two players apart for good.
    static constexpr float kCloseInDistance = 15.0f;
    // How long the final table of a period's end is looked at before playing on.
    static constexpr double kPlayOnSeconds = 5.0;
    // The room's buffered remote calls, when this game hosts the room.
    using BufferedCalls = std::function<std::optional<std::size_t>()>;

    // What the pattern asks at a moment, `seconds` after our character appeared.
    struct Input {
        Vector2 move;           // stick: x strafe, y forward
        float turnRate = 0.0f;  // degrees a second of the aim's yaw
        bool jump = false;      // press jump in this frame
        bool shoot = false;     // hold the fire button
    };
    // A six-second cycle: walk forward curving right, stand turning left,
    // strafe right, strafe left; a jump every three seconds; fire held for
    // the second from 0.5 s and the second from 3.5 s of each cycle from
    // kFightAfterSeconds on.
    // `frameTime` is the frame's length (a jump falls in the frame that
    // crosses its moment).
    static Input PatternAt(double seconds, double frameTime);

    AutoplayDriver(World& world, bool enabled, Output output);
    void SetBufferedCalls(BufferedCalls query) { bufferedCalls_ = std::move(query); }

    // Runs after each frame (sets the input of the next one); never ends the run.
    std::optional<int> AfterFrame();

    // "2 characters: actor 1 Rudy (TeamA), actor 2 Boss (TeamB)": every
    // character this client sees, by owner.
    static std::string CharactersLine(World& world);

private:
    void Say(const std::string& line);
    // The nearest other living character, or nullptr.
    static const CharacterMotor* NearestOther(const CharacterMotor& ours);
    // Aims at the nearest other living character and holds or releases fire.
    void Fight(CharacterMotor& ours, bool shoot);
    std::string CombatLine() const;

    World& world_;
    bool enabled_;
    Output output_;
    bool teamChosen_ = false;
    bool spawnedNoted_ = false;
    double spawnedAt_ = 0;
    double nextReport_ = 0;
    float aimYaw_ = 0.0f;
    std::string lastCharacters_;
    BufferedCalls bufferedCalls_;
    int bursts_ = 0;
    int hitsTaken_ = 0;
    int deaths_ = 0;
    float nearest_ = -1.0f;  // metres to the nearest other character; -1: none seen
    double deadSince_ = -1.0;
    double finishedSince_ = -1.0;
    bool subscribed_ = false;
};

}  // namespace sk

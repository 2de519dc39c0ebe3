#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Color.h"

namespace sk {

class EmbeddedRoomService;
class World;
struct GameOptions;

// What the game program adds to the engine before a world runs: the scenes
// with the other libraries' long-lived managers, and the cloud and room
// services chosen by the options.
class GameWiring {
public:
    // The colour of the game's title over the sign-in form.
    static constexpr Color kTitleColor{0.09f, 0.16f, 0.33f, 1.0f};

    using Output = std::function<void(const std::string&)>;

    // Registers the scene builders ("Login", "MainMenu", one per map) and the
    // managers built into "Login" and "MainMenu". Process-wide, idempotent.
    static void RegisterScenes();

    // Points the world's cloud at the embedded store or a cloudserver and
    // installs the rooms wiring (embedded service or a roomserver). Call
    // before the first scene loads. An embedded room service that checks
    // tokens with a cloudserver is made here, with the checks on a thread of
    // their own, and handed to `hosted` (keep it while the world runs).
    // False, with a line on `output`, when a service cannot start.
    static bool WireServices(World& world, const GameOptions& options, const Output& output,
                             std::unique_ptr<EmbeddedRoomService>& hosted);
};

}  // namespace sk

#pragma once

namespace sk {

class World;

// Builds the sign-in scene "Login": the long-lived account managers (each
// keeps its first copy) and the form with its controller.
class LoginScene {
public:
    static constexpr const char* kName = "Login";

    static void Build(World& world);
    // Registers the builders of "Login" and "MainMenu" (once per process).
    static void Register();
};

}  // namespace sk

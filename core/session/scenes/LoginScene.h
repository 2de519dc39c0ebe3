#pragma once

#include <functional>
#include <string>

namespace sk {

class World;

// Builds the sign-in scene "Login": the long-lived account managers (each
// keeps its first copy) and the form with its controller.
class LoginScene {
public:
    static constexpr const char* kName = "Login";

    using Part = std::function<void(World&)>;

    static void Build(World& world);
    // Adds objects of other libraries (managers that must exist before the
    // sign-in ends) to every build, in the order added; register at start-up.
    static void AddPart(std::string name, Part part);
    // Registers the builders of "Login" and "MainMenu" (once per process).
    static void Register();
};

}  // namespace sk

#pragma once

#include <functional>
#include <string>

namespace sk {

class World;

// Builds the scene "MainMenu". The menus fill it; here it holds its canvas.
class MainMenuScene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kCanvasName = "MainMenuCanvas";

    using Part = std::function<void(World&)>;

    static void Build(World& world);
    // Adds objects of other libraries (catalogue, menus...) to every build of
    // the scene, in the order added. Registered once at start-up, before any
    // world runs; a second part of the same name replaces the first.
    static void AddPart(std::string name, Part part);
};

}  // namespace sk

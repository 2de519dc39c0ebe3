#pragma once

namespace sk {

class World;

// Builds the scene "MainMenu". The menus fill it; here it holds its canvas.
class MainMenuScene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kCanvasName = "MainMenuCanvas";

    static void Build(World& world);
};

}  // namespace sk

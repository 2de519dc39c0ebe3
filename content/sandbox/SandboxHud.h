#pragma once

namespace sk {

class GameObject;
class TemplateLibrary;
class World;

// The sandbox's pieces of the match screen as one widget tree: the build
// controls (pick up, let go, remove, hold-to-throw, size, distance, three
// drag areas, collider and physics switches, texture, tip), the inventory
// window with its call button, tab and item templates and loading lock, the
// interact button, the text-prop button and panel, the trigger props'
// buttons (texture, lamp and its settings, camera, bomb, television), the aim
// marker and the game message line. Its bindings hand the pieces to the
// in-match window.
class SandboxHud {
public:
    static constexpr const char* kTemplate = "SandboxHud";
    static constexpr const char* kCanvas = "SandboxCanvas";
    // Above the touch controls (10), whose look and stick areas would take
    // the presses meant for our buttons, and below the match window (20).
    static constexpr int kSortingOrder = 11;

    static void Build(GameObject& root);
    // The template for every world (once per process), or for one world.
    static void Register();
    static void AddTo(TemplateLibrary& templates);
    // The map-scene part: a canvas of its own with a copy of the template.
    static void AddObjects(World& world);
};

}  // namespace sk

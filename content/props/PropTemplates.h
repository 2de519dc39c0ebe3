#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bounds.h"

namespace sk {

class GameObject;
class TemplateLibrary;

// The templates of what the sandbox places and the props of its maps. Every
// inventory item of the catalogue gets a networked template under its
// catalogue template name: the item's stand-in model, a box collider around
// it, the prop component with its category, number and flags, the state
// stream, and a damage receiver so hits reach its health. Cars get the car
// prop (their driving parts come with the vehicles); the barrel bomb also
// explodes. Beside them: the text sign, the piston, the two balls and the
// deadly floor.
class PropTemplates {
public:
    static constexpr const char* kTextSign = "TextSign";
    static constexpr const char* kPiston = "Piston";
    static constexpr const char* kPushBall = "PushBall";
    static constexpr const char* kRollingBall = "RollingBall";
    static constexpr const char* kDeadlyFloor = "DeadlyFloor";
    // The layer of walls that stop a piston.
    static constexpr int kImmovableLayer = 12;
    // The sign's trigger zone and the piston's reach zone (metres).
    static constexpr float kSignZone = 4.0f;
    static constexpr float kPistonZone = 5.0f;
    static constexpr float kPistonStroke = 2.0f;

    // The template names of every inventory item of the built-in catalogue,
    // in catalogue order.
    static std::vector<std::string> InventoryTemplateNames();
    // The world props above.
    static std::vector<std::string> WorldPropNames();

    static void BuildTextSign(GameObject& root);
    static void BuildPiston(GameObject& root);
    static void BuildPushBall(GameObject& root);
    static void BuildRollingBall(GameObject& root);
    static void BuildDeadlyFloor(GameObject& root);

    // Registers every builder (once per process).
    static void RegisterAll();
    // The same builders for one world's templates.
    static void AddTo(TemplateLibrary& templates);

    // The box around the stand-in shapes under `root`, in its own frame.
    static Bounds ModelBounds(const GameObject& root);
};

}  // namespace sk

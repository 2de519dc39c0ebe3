/*
 * Runs a match in several worlds at once and lets a test touch each world's controls by index. The
 * constructor prepares scene, screen and touch support, Start brings the match up, and CentreOf
 * finds where a finger should land. The pointer helpers only write a world's input state, so a
 * test has to step the bed after each one before any widget reacts.
 */
#include "character/input/testing/ControlsBed.h"

#include "character/motor/CharacterMotor.h"
#include "content/controls/PlayerViewScene.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sk::testing {

ControlsBed::ControlsBed(std::size_t worlds, bool touchDevice)
    : MatchBed(worlds), touch_(touchDevice) {
    // After the match objects, as the game adds it.
    PlayerViewScene::RegisterMapPart();
    for (std::size_t i = 0; i < size(); ++i) {
        world(i).input().SetScreen(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), 96);
        world(i).input().SetTouchSupported(touchDevice);
    }
}

bool ControlsBed::Start(GameMode mode) {
    if (!StartMatch(mode, MapID::Dust2))
        return false;
    // isMobile is written inside On, once for each world, and before the steps in which the
    // controls start.
    for (std::size_t i = 0; i < size(); ++i)
        On(i, [&] { *GameController::isMobile = touch_; });
    Step(3);
    // One world without its controller or stick fails the whole start.
    for (std::size_t i = 0; i < size(); ++i) {
        if (input(i) == nullptr || stick(i) == nullptr)
            return false;
    }
    return true;
}

GameInputController* ControlsBed::input(std::size_t i) {
    return GameInputController::instance.Get(world(i)).Get();
}

JoystickController* ControlsBed::stick(std::size_t i) {
    GameInputController* controller = input(i);
    return controller != nullptr ? controller->myJoystick.Get() : nullptr;
}

Vector2 ControlsBed::CentreOf(std::size_t i, const std::string& path) {
    Vector2 centre;
    On(i, [&] {
        GameObject* root = GameObject::Find(PlayerViewScene::kControlsObject);
        Transform* found = root != nullptr ? root->transform().Find(path) : nullptr;
        auto* rect = dynamic_cast<RectTransform*>(found);
        // A missing root, a wrong path and a transform that is no RectTransform all end up here as
        // null, and the caller gets the default vector.
        if (rect == nullptr)
            return;
        // Corners 0 and 2 are diagonal, so their average is the middle: (100, 50) and (300, 150)
        // give (200, 100).
        const auto corners = rect->worldCorners();
        centre = Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    });
    return centre;
}

void ControlsBed::Press(std::size_t i, int finger, Vector2 at) {
    world(i).input().TouchBegan(finger, at);
}

void ControlsBed::Move(std::size_t i, int finger, Vector2 to) {
    world(i).input().TouchMoved(finger, to);
}

void ControlsBed::Lift(std::size_t i, int finger, Vector2 at) {
    world(i).input().TouchEnded(finger, at);
}

void ControlsBed::MouseDown(std::size_t i, Vector2 at) {
    // The position goes in before the button, so the press starts at the given point.
    world(i).input().SetMousePosition(at);
    world(i).input().SetMouseButton(0, true);
}

void ControlsBed::MouseTo(std::size_t i, Vector2 to) {
    world(i).input().SetMousePosition(to);
}

void ControlsBed::MouseUp(std::size_t i) {
    world(i).input().SetMouseButton(0, false);
}

}  // namespace sk::testing

#pragma once

#include <cstddef>
#include <string>

#include "character/input/GameInputController.h"
#include "character/input/JoystickController.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/base/Vector2.h"

namespace sk::testing {

// A match bed whose map scenes carry the player's view (touch controls,
// cameras) as the game's do; the screen of every world is kScreen. Pointers
// go through each world's input state, so the event system routes them to
// the widgets exactly as the window's do.
class ControlsBed : public MatchBed {
public:
    static constexpr Vector2 kScreen{1280.0f, 720.0f};

    explicit ControlsBed(std::size_t worlds, bool touchDevice = true);

    // Starts a match (free-for-all unless `mode` says otherwise) and steps
    // until every world's controls and cameras have started.
    bool Start(GameMode mode = GameMode::PvP);

    GameInputController* input(std::size_t i);
    JoystickController* stick(std::size_t i);
    // The centre of world i's control `path` under the controls' root, in
    // screen pixels.
    Vector2 CentreOf(std::size_t i, const std::string& path);

    // Finger `finger` of world i; the next frame sees it.
    void Press(std::size_t i, int finger, Vector2 at);
    void Move(std::size_t i, int finger, Vector2 to);
    void Lift(std::size_t i, int finger, Vector2 at);
    // A mouse drag's pieces (button 0), for devices without touch.
    void MouseDown(std::size_t i, Vector2 at);
    void MouseTo(std::size_t i, Vector2 to);
    void MouseUp(std::size_t i);

private:
    bool touch_;
};

}  // namespace sk::testing

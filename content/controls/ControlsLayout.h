#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class GameObject;

// The widget tree of the in-match touch controls as a template: a canvas
// with the look area behind everything, the stick's area on the left, the
// shoot, jump, reload and grenade buttons on the right, the autoshoot switch
// and the crosshair; the input controller and the panel that binds the
// widgets sit on its root. Sizes are pixels of kReference, the canvas scales
// with the screen.
class ControlsLayout {
public:
    static constexpr const char* kTemplate = "TouchControls";
    static constexpr Vector2 kReference{1280.0f, 720.0f};
    static constexpr int kSortingOrder = 10;

    // Centres of the controls, from the bottom right corner (x to the left
    // is negative) in reference pixels; the stick's area covers the left
    // kStickAreaWidth of the screen up to kStickAreaHeight.
    static constexpr Vector2 kShootButton{-170.0f, 190.0f};
    static constexpr Vector2 kShootSize{170.0f, 170.0f};
    static constexpr Vector2 kJumpButton{-370.0f, 110.0f};
    static constexpr Vector2 kJumpSize{120.0f, 120.0f};
    static constexpr Vector2 kReloadButton{-110.0f, 390.0f};
    static constexpr Vector2 kGrenadeButton{-240.0f, 360.0f};
    static constexpr Vector2 kSmallButton{96.0f, 96.0f};
    static constexpr Vector2 kSniperButton{-380.0f, 300.0f};
    // From the top right corner: below the autoshoot switch, clear of the
    // match HUD's room button and counters.
    static constexpr Vector2 kCameraButton{-400.0f, -150.0f};
    static constexpr Vector2 kAutoshootToggle{-400.0f, -50.0f};
    static constexpr Vector2 kToggleSize{52.0f, 52.0f};
    static constexpr float kStickAreaWidth = 0.4f;
    static constexpr float kStickAreaHeight = 0.75f;
    static constexpr float kStickBase = 200.0f;
    static constexpr float kStickKnob = 90.0f;
    // The crosshair: four bars around the screen's centre.
    static constexpr float kCrosshairGap = 7.0f;
    static constexpr float kCrosshairBar = 14.0f;
    static constexpr float kCrosshairThickness = 3.0f;
    static constexpr Color kCrosshairColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kShootColor{0.86f, 0.22f, 0.18f, 0.55f};
    static constexpr Color kButtonColor{0.15f, 0.18f, 0.24f, 0.55f};

    static void Build(GameObject& root);
    // Registers the template (once per process).
    static void Register();
};

}  // namespace sk

#pragma once

#include "character/input/GameInputController.h"
#include "character/input/JoystickController.h"
#include "character/input/TouchArea.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace sk {

// The on-screen controls of a match wired to the input controller: the
// stick's area, the look area, and the buttons. The layout is content (a
// template); this component binds each widget that is set to its handler
// when it starts, so a copy of the template works as the original would.
class TouchControlsPanel : public MonoBehaviour {
public:
    Handle<GameInputController> input;
    Handle<JoystickController> stick;
    Handle<TouchArea> stickArea;
    Handle<TouchArea> lookArea;
    Handle<TouchArea> shootButton;  // doubles as a look area
    Handle<TouchArea> jumpButton;   // held for the jetpack
    Handle<Button> reloadButton;
    Handle<Button> grenadeButton;
    Handle<Toggle> autoshootToggle;
    Handle<Button> cameraButton;  // first and third person
    Handle<Button> sniperButton;  // the zoom, shown by weapons that have one

    void Start() override;

private:
    GameInputController* Input() const { return input.Get(); }
};

}  // namespace sk

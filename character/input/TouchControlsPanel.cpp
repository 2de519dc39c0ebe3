/*
 * Connects the on-screen areas, buttons and the toggle to the stick and the input controller. All
 * the wiring is done once, at start, and a control that isn't set is passed over, so a panel may
 * have only some of them. From then on each event goes straight to one handler, and the panel
 * keeps no input state of its own.
 */
#include "character/input/TouchControlsPanel.h"

#include "character/motor/CharacterMotor.h"

namespace sk {

void TouchControlsPanel::Start() {
    // Each listener goes with this panel, and finds the controller anew, so a
    // control pressed after the controller is gone does nothing.
    if (TouchArea* area = stickArea.Get()) {
        // The pointer id isn't needed here, as the stick picks its own finger from the touches
        // that have just begun.
        area->onDown.AddListener(*this, [this](int) {
            if (JoystickController* s = stick.Get())
                s->OnTouchDown();
        });
        // The id is passed on so the stick can ignore the release of a finger that doesn't hold
        // it.
        area->onUp.AddListener(*this, [this](int pointer) {
            if (JoystickController* s = stick.Get())
                s->OnAreaReleased(pointer);
        });
    }
    if (TouchArea* area = lookArea.Get()) {
        area->onDown.AddListener(*this, [this](int) {
            if (GameInputController* c = Input())
                c->GeneralListenerAreaTouchDown();
        });
        area->onUp.AddListener(*this, [this](int) {
            if (GameInputController* c = Input())
                c->GeneralListenerAreaTouchUp();
        });
    }
    // Pressing this also starts a look drag in the controller, so it needs no wiring to the look
    // area.
    if (TouchArea* area = shootButton.Get()) {
        area->onDown.AddListener(*this, [this](int) {
            if (GameInputController* c = Input())
                c->ShootBtnDown();
        });
        area->onUp.AddListener(*this, [this](int) {
            if (GameInputController* c = Input())
                c->ShootBtnUp();
        });
    }
    if (TouchArea* area = jumpButton.Get()) {
        area->onDown.AddListener(*this, [this](int) {
            if (GameInputController* c = Input())
                c->OnJumpBtn();
        });
        // The release matters as much as the press: it cancels the wait for the jetpack or stops
        // its flight.
        area->onUp.AddListener(*this, [this](int) {
            if (GameInputController* c = Input())
                c->OnJumpBtnUp();
        });
    }
    if (Button* button = reloadButton.Get()) {
        button->onClick.AddListener(*this, [this] {
            if (GameInputController* c = Input())
                c->ReloadBtnClick();
        });
    }
    if (Button* button = grenadeButton.Get()) {
        button->onClick.AddListener(*this, [this] {
            // This button throws one fixed type, although the handler takes any.
            if (GameInputController* c = Input())
                c->GrenadeThrowBtnClick(CharacterMotor::kFragGrenade);
        });
    }
    if (Button* button = cameraButton.Get()) {
        button->onClick.AddListener(*this, [this] {
            if (GameInputController* c = Input())
                c->ToggleFpsTps();
        });
    }
    if (Button* button = sniperButton.Get()) {
        button->onClick.AddListener(*this, [this] {
            if (GameInputController* c = Input())
                c->SniperBtnClick();
        });
    }
    if (Toggle* toggle = autoshootToggle.Get()) {
        // The value is a fallback: the controller reads its own toggle first if it has one.
        toggle->onValueChanged.AddListener(*this, [this](bool on) {
            if (GameInputController* c = Input())
                c->OnAutoshootToggle(on);
        });
    }
}

}  // namespace sk

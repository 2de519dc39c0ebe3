// The in-match window's sandbox pieces: the build controls and the inventory
// window it hands out, and the interaction targets of the props near our
// player with the buttons and the text-prop panel that act on them.
#include "character/cameras/PlayerCameraController.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "sandbox/building/InventaryWidget.h"
#include "sandbox/building/InventoryInputController.h"
#include "sandbox/worldprops/BombTrigger.h"
#include "sandbox/worldprops/CameraTrigger.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/PistonTrigger.h"
#include "sandbox/worldprops/TVTrigger.h"
#include "sandbox/worldprops/TextProp.h"
#include "sandbox/worldprops/TextureChangerTrigger.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

namespace {

// Handles that resolve to nothing are skipped, so callers can pass buttons and panels the scene
// never set without checking them first.
void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

}  // namespace

GameWindow::GameWindow(const GameWindow& other) = default;

// Without an inventory widget both requests are dropped, and nothing is kept for a widget that is
// set later.
void GameWindow::ShowInventary(bool show) {
    InventaryWidget* widget = inventaryWidget.Get();
    if (widget == nullptr)
        return;
    if (show)
        widget->ToggleWindow();
    else
        widget->CloseWidget();
}

// The newest piston replaces the one held before, so when two are in reach the last to call this
// gets the click.
void GameWindow::SetPistonTarget(PistonTrigger& piston) {
    pistonTarget = &piston;
    Show(universalInteractButton, true);
}

void GameWindow::ClearPistonTarget(PistonTrigger& piston) {
    // Only the piston still held may clear the target. If A is set, then B, a late clear from A
    // returns here, and B keeps both the target and the button.
    if (pistonTarget.Get() != &piston)
        return;
    pistonTarget = nullptr;
    Show(universalInteractButton, false);
}

// Only the button appears here; the panel waits for OpenTextPropPanel. As with pistons, a later
// sign replaces the earlier one.
void GameWindow::SetTextPropTarget(TextProp& sign) {
    textPropTarget = &sign;
    Show(textPropButton, true);
}

void GameWindow::ClearTextPropTarget(TextProp& sign) {
    // A sign that has already been replaced must not close the panel while the player is editing
    // the newer one.
    if (textPropTarget.Get() != &sign)
        return;
    textPropTarget = nullptr;
    Show(textPropButton, false);
    // The panel goes with its target: the setters below look up textPropTarget on each call, so a
    // panel left open would edit nothing.
    Show(textPropPanel, false);
}

void GameWindow::OnUniversalInteractClick() {
    // Door, animated object, lift, piston, then television: the first remembered acts.
    TriggerPropTargets& targets = TriggerPropTargets::Current();
    // A true result means a prop ahead of the piston took the click, and returning here keeps one
    // click from moving two props.
    if (targets.InteractBeforePiston())
        return;
    if (PistonTrigger* piston = pistonTarget.Get()) {
        piston->RequestToggle();
        return;
    }
    // Reached only when no piston is held. The click then does the same as OnTVNext.
    if (TVTrigger* tv = targets.tv())
        tv->NextChannel();
}

// The piston is held by this window and the other props by TriggerPropTargets, so both places have
// to be cleared. The text-prop target is not touched, and its button and panel stay as they are.
void GameWindow::ForgetSandboxTargets() {
    pistonTarget = nullptr;
    TriggerPropTargets::Current().ForgetAll();
    LeaveTriggerCamera();
    Show(universalInteractButton, false);
}

bool GameWindow::HasTvTarget() const {
    return TriggerPropTargets::Current().tv() != nullptr;
}

// Once subscribed, a kill of our player runs the full reset of interaction targets, so no prop
// button keeps acting for a dead player.
void GameWindow::WatchOurDeath() {
    GameController::OurPlayerKilled.Subscribe(*this, [this] { SetAllInteractionTargetsNone(); });
}

// Doors, animated objects, elevators and televisions share universalInteractButton with the
// piston, while the other kinds have buttons of their own. A kind not listed changes nothing.
void GameWindow::ShowPropButtons(TriggerPropKind kind, bool shown) {
    switch (kind) {
        case TriggerPropKind::Door:
        case TriggerPropKind::AnimatedObject:
        case TriggerPropKind::Elevator:
            Show(universalInteractButton, shown);
            break;
        case TriggerPropKind::TV:
            Show(universalInteractButton, shown);
            Show(tvPanel, shown);
            break;
        case TriggerPropKind::Lamp:
            Show(lampToggleButton, shown);
            Show(lampSettingsButton, shown);
            // The settings panel is only ever closed from here. Coming into reach of a lamp shows
            // the two buttons, and OnLampSettingsClick opens the panel.
            if (!shown)
                Show(lampSettingsPanel, false);
            break;
        case TriggerPropKind::Camera:
            Show(cameraInteractButton, shown);
            // Losing the camera prop also ends its view, since the button that switches back has
            // just been hidden.
            if (!shown)
                LeaveTriggerCamera();
            break;
        case TriggerPropKind::Bomb:
            Show(bombButton, shown);
            break;
        case TriggerPropKind::TextureChanger:
            Show(textureButton, shown);
            break;
    }
}

// The television is looked up at each press rather than stored, so a press after the target is
// forgotten does nothing. The lamp, bomb and texture handlers below work the same way.
void GameWindow::OnTVPower() {
    if (TVTrigger* tv = TriggerPropTargets::Current().tv())
        tv->TogglePower();
}

void GameWindow::OnTVNext() {
    if (TVTrigger* tv = TriggerPropTargets::Current().tv())
        tv->NextChannel();
}

void GameWindow::OnTVPrev() {
    if (TVTrigger* tv = TriggerPropTargets::Current().tv())
        tv->PrevChannel();
}

void GameWindow::OnLampToggleClick() {
    if (LampTrigger* lamp = TriggerPropTargets::Current().lamp())
        lamp->ToggleLight();
}

void GameWindow::OnLampSettingsClick() {
    LampTrigger* lamp = TriggerPropTargets::Current().lamp();
    if (lamp == nullptr)
        return;
    // The panel opens before the light is looked up, so a lamp without a light still shows it,
    // with the controls left at their previous values.
    Show(lampSettingsPanel, true);
    const Light* light = lamp->targetLight.Get();
    if (light == nullptr)
        return;
    // The controls show the light as it is; setting them sends nothing back.
    if (ColorPicker* picker = lampColorPicker.Get())
        picker->SetColorWithoutNotify(light->color());
    if (Slider* slider = lampIntensitySlider.Get())
        slider->SetValueWithoutNotify(light->intensity());
}

// The colour goes to the lamp targeted at the moment of the call, which need not be the one the
// panel was opened for.
void GameWindow::SetLampColor(Color color) {
    if (LampTrigger* lamp = TriggerPropTargets::Current().lamp())
        lamp->SetLightColor(color);
}

void GameWindow::SetLampIntensity(float intensity) {
    if (LampTrigger* lamp = TriggerPropTargets::Current().lamp())
        lamp->SetLightIntensity(intensity);
}

// The lamp stays targeted and its buttons stay visible, so the panel can be opened again at once.
void GameWindow::CloseLampSettings() {
    Show(lampSettingsPanel, false);
}

void GameWindow::OnBombClick() {
    if (BombTrigger* bomb = TriggerPropTargets::Current().bomb())
        bomb->Arm();
}

void GameWindow::OnTextureButtonClick() {
    if (TextureChangerTrigger* changer = TriggerPropTargets::Current().textureChanger())
        changer->RequestNextTexture();
}

// One button works both ways: with extraCamera set it returns to the player, otherwise it enters
// the targeted camera's view. With no camera controller it also takes the second path.
void GameWindow::OnCameraButtonClick() {
    const PlayerCameraController* view = PlayerCameraController::Get();
    if (view != nullptr && view->extraCamera)
        ReturnToPlayerCamera();
    else
        ViewTriggerCamera();
}

void GameWindow::ViewTriggerCamera() {
    if (CameraTrigger* camera = TriggerPropTargets::Current().camera())
        camera->UseVideoCamera();
}

void GameWindow::LeaveTriggerCamera() {
    // Without its button the camera's view would have no way back.
    PlayerCameraController* view = PlayerCameraController::Get();
    // ForgetSandboxTargets comes through here whether or not a prop camera is in use, so the
    // switch is made only when extraCamera is set.
    if (view != nullptr && view->extraCamera)
        view->SwitchToMainCamera();
}

void GameWindow::ReturnToPlayerCamera() {
    if (PlayerCameraController* view = PlayerCameraController::Get())
        view->SwitchToMainCamera();
}

void GameWindow::OpenTextPropPanel() {
    // Without a sign there would be nothing for the panel's controls to act on, so it stays
    // closed.
    if (textPropTarget)
        Show(textPropPanel, true);
}

void GameWindow::CloseTextPropPanel() {
    Show(textPropPanel, false);
}

// The text is read from the input field when this is called, not as it is typed. An empty field is
// sent as well, and a missing sign or field sends nothing.
void GameWindow::ApplyTextPropText() {
    TextProp* sign = textPropTarget.Get();
    const InputField* input = textPropInput.Get();
    if (sign != nullptr && input != nullptr)
        sign->SendText(input->text());
}

void GameWindow::SetTextPropColor(Color color) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendColor(color);
}

void GameWindow::SetTextPropFontSize(float size) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendFontSize(size);
}

// One value drives all three axes, so the sign keeps its proportions: 2 is sent as (2, 2, 2).
void GameWindow::SetTextPropScale(float scale) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendScale(Vector3(scale, scale, scale));
}

void GameWindow::SetTextPropFont(int index) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendFont(index);
}

void GameWindow::SetTextPropBold(bool bold) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendBold(bold);
}

void GameWindow::SetTextPropItalic(bool italic) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendItalic(italic);
}

void GameWindow::SetTextPropAlignment(int alignment) {
    if (TextProp* sign = textPropTarget.Get())
        sign->SendAlignment(alignment);
}

}  // namespace sk

// The in-match window's sandbox pieces: the build controls and the inventory
// window it hands out, and the interaction targets of the props near our
// player with the buttons and the text-prop panel that act on them.
#include "hud/window/GameWindow.h"
#include "sandbox/building/InventaryWidget.h"
#include "sandbox/building/InventoryInputController.h"
#include "sandbox/worldprops/PistonTrigger.h"
#include "sandbox/worldprops/TextProp.h"

namespace sk {

namespace {

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

}  // namespace

GameWindow::GameWindow(const GameWindow& other) = default;

void GameWindow::ShowInventary(bool show) {
    InventaryWidget* widget = inventaryWidget.Get();
    if (widget == nullptr)
        return;
    if (show)
        widget->ToggleWindow();
    else
        widget->CloseWidget();
}

void GameWindow::SetPistonTarget(PistonTrigger& piston) {
    pistonTarget = &piston;
    Show(universalInteractButton, true);
}

void GameWindow::ClearPistonTarget(PistonTrigger& piston) {
    if (pistonTarget.Get() != &piston)
        return;
    pistonTarget = nullptr;
    Show(universalInteractButton, false);
}

void GameWindow::SetTextPropTarget(TextProp& sign) {
    textPropTarget = &sign;
    Show(textPropButton, true);
}

void GameWindow::ClearTextPropTarget(TextProp& sign) {
    if (textPropTarget.Get() != &sign)
        return;
    textPropTarget = nullptr;
    Show(textPropButton, false);
    Show(textPropPanel, false);
}

void GameWindow::OnUniversalInteractClick() {
    // Doors, animated objects and elevators come first once they exist.
    if (PistonTrigger* piston = pistonTarget.Get())
        piston->RequestToggle();
}

void GameWindow::ForgetSandboxTargets() {
    pistonTarget = nullptr;
    Show(universalInteractButton, false);
}

void GameWindow::OpenTextPropPanel() {
    if (textPropTarget)
        Show(textPropPanel, true);
}

void GameWindow::CloseTextPropPanel() {
    Show(textPropPanel, false);
}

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

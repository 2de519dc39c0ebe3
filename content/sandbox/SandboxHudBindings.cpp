/*
 * Connects the sandbox's widgets to the code that acts on them. SandboxHud fills the fields while
 * it builds the tree; on Awake this component copies some of them into the match window and
 * attaches listeners to the controls. Presses on the build controls go to
 * InventoryInputController, or to the hold component for a throw, and everything else goes to
 * GameWindow. Both targets are looked up at the moment of the event, so the listeners can be
 * attached before a window exists.
 */
#include "content/sandbox/SandboxHudBindings.h"

#include "hud/controls/LongTapButton.h"
#include "hud/window/GameWindow.h"
#include "sandbox/building/InventaryWidget.h"
#include "sandbox/building/InventoryInputController.h"

namespace sk {

namespace {

// Runs `fn` on the window of the world when it exists.
template <class Fn>
void OnWindow(Fn&& fn) {
    // Asks for the window on each call and keeps no pointer, so an event that comes while there is
    // none is dropped.
    if (GameWindow* window = GameWindow::Get())
        fn(*window);
}

}  // namespace

// The only place that calls Bind. A second call would add each listener again, and a toggle
// pressed once would then switch twice.
void SandboxHudBindings::Awake() {
    GiveToWindow();
    Bind();
}

// A second try for the case that the window did not exist yet during Awake. If the first one
// succeeded, given_ makes this do nothing.
void SandboxHudBindings::Start() {
    GiveToWindow();
}

void SandboxHudBindings::GiveToWindow() {
    GameWindow* window = GameWindow::Get();
    if (window == nullptr || given_)
        return;
    // Set only after a window was found, so a failed try can be repeated. Once set, the fields are
    // not copied again, and later changes to them do not reach the window.
    given_ = true;
    window->inventoryInputController = controls;
    window->inventaryWidget = inventory;
    // The one field that yields to what the window already has; the others are overwritten.
    if (!window->AimSprite)
        window->AimSprite = aim;
    window->universalInteractButton = interactButtonObject;
    window->textPropButton = textPropButtonObject;
    window->textPropPanel = textPropPanel;
    window->textPropInput = textPropInput;
    window->textureButton = textureButtonObject;
    window->lampToggleButton = lampToggleObject;
    window->lampSettingsButton = lampSettingsObject;
    window->lampSettingsPanel = lampSettingsPanel;
    window->lampColorPicker = lampColor;
    window->lampIntensitySlider = lampIntensity;
    window->cameraInteractButton = cameraButtonObject;
    window->bombButton = bombButtonObject;
    window->tvPanel = tvPanel;
}

// An unset button is skipped silently, so a screen without some of the pieces still binds the
// rest.
void SandboxHudBindings::OnClick(const Handle<Button>& button, std::function<void()> action) {
    if (Button* target = button.Get())
        target->onClick.AddListener(*this, std::move(action));
}

// For controls that act as long as they are held: the two handlers form a pair, and the release
// has to undo what the press began.
void SandboxHudBindings::OnPressAndRelease(const Handle<Button>& button,
                                           std::function<void()> press,
                                           std::function<void()> release) {
    if (Button* target = button.Get()) {
        target->onPress.AddListener(*this, std::move(press));
        target->onRelease.AddListener(*this, std::move(release));
    }
}

void SandboxHudBindings::Bind() {
    // Turns a controller method into a listener. The method pointer is captured by value because
    // the listener outlives this function, and the controller is fetched through its handle on
    // each press, so nothing happens if it is gone.
    auto on = [this](void (InventoryInputController::*handler)()) {
        return [this, handler] {
            if (InventoryInputController* target = controls.Get())
                (target->*handler)();
        };
    };
    using C = InventoryInputController;
    OnClick(select, on(&C::SelectBtnClick));
    OnClick(deselect, on(&C::DeselectBtnClick));
    OnClick(remove, on(&C::RemoveSelectedItemBtnClick));
    OnClick(sizePlus, on(&C::OnSizePlusBtnClick));
    OnClick(sizeMinus, on(&C::OnSizeMinusBtnClick));
    OnClick(colliderToggle, on(&C::ColliderToggleBtnClick));
    OnClick(physicsToggle, on(&C::PhysicsToggleBtnClick));
    OnClick(texture, on(&C::TextureChangeBtnClick));
    // The controller's Plus and Minus handlers change the distance and run from press to release;
    // the size has handlers of its own above, one step per click.
    OnPressAndRelease(farther, on(&C::PlusBtnDown), on(&C::PlusBtnUp));
    OnPressAndRelease(nearer, on(&C::MinusBtnDown), on(&C::MinusBtnUp));
    OnPressAndRelease(yawArea, on(&C::RotationAreaDown), on(&C::RotationAreaUp));
    OnPressAndRelease(pitchArea, on(&C::RotationXAreaDown), on(&C::RotationXAreaUp));
    OnPressAndRelease(rollArea, on(&C::RotationZAreaDown), on(&C::RotationZAreaUp));
    // Goes to the hold component instead of the controller, which has that same component as its
    // throwBtn.
    OnPressAndRelease(
        throwButton,
        [this] {
            if (LongTapButton* hold = throwHold.Get())
                hold->OnTouchDown();
        },
        [this] {
            if (LongTapButton* hold = throwHold.Get())
                hold->OnTouchUp();
        });

    OnClick(inventoryCall, [] { OnWindow([](GameWindow& w) { w.ShowInventary(true); }); });
    OnClick(inventoryClose, [] { OnWindow([](GameWindow& w) { w.ShowInventary(false); }); });
    OnClick(interact, [] { OnWindow([](GameWindow& w) { w.OnUniversalInteractClick(); }); });
    OnClick(textPropOpen, [] { OnWindow([](GameWindow& w) { w.OpenTextPropPanel(); }); });
    OnClick(textPropApply, [] { OnWindow([](GameWindow& w) { w.ApplyTextPropText(); }); });
    OnClick(textPropClose, [] { OnWindow([](GameWindow& w) { w.CloseTextPropPanel(); }); });
    if (ColorPicker* picker = textPropColor.Get()) {
        picker->onColorChanged.AddListener(
            *this, [](Color c) { OnWindow([c](GameWindow& w) { w.SetTextPropColor(c); }); });
    }
    if (Slider* slider = textPropSize.Get()) {
        slider->onValueChanged.AddListener(
            *this, [](float v) { OnWindow([v](GameWindow& w) { w.SetTextPropFontSize(v); }); });
    }
    if (Slider* slider = textPropScale.Get()) {
        slider->onValueChanged.AddListener(
            *this, [](float v) { OnWindow([v](GameWindow& w) { w.SetTextPropScale(v); }); });
    }
    // Hands on the position in the list that BuildInteraction made, for example 2 for "Serif".
    if (Dropdown* dropdown = textPropFont.Get()) {
        dropdown->onValueChanged.AddListener(
            *this, [](int i) { OnWindow([i](GameWindow& w) { w.SetTextPropFont(i); }); });
    }
    if (Dropdown* dropdown = textPropAlignment.Get()) {
        dropdown->onValueChanged.AddListener(
            *this, [](int i) { OnWindow([i](GameWindow& w) { w.SetTextPropAlignment(i); }); });
    }
    // Inside these two listeners `on` is the toggle's new state and hides the helper of the same
    // name above.
    if (Toggle* toggle = textPropBold.Get()) {
        toggle->onValueChanged.AddListener(
            *this, [](bool on) { OnWindow([on](GameWindow& w) { w.SetTextPropBold(on); }); });
    }
    if (Toggle* toggle = textPropItalic.Get()) {
        toggle->onValueChanged.AddListener(
            *this, [](bool on) { OnWindow([on](GameWindow& w) { w.SetTextPropItalic(on); }); });
    }
    BindPropButtons();
}

void SandboxHudBindings::BindPropButtons() {
    // The counterpart of `on` in Bind, for GameWindow methods without arguments. It captures no
    // `this`, since OnWindow finds the window by itself.
    auto window = [](void (GameWindow::*handler)()) {
        return [handler] { OnWindow([handler](GameWindow& w) { (w.*handler)(); }); };
    };
    OnClick(propTexture, window(&GameWindow::OnTextureButtonClick));
    OnClick(lampToggle, window(&GameWindow::OnLampToggleClick));
    OnClick(lampSettingsOpen, window(&GameWindow::OnLampSettingsClick));
    OnClick(lampSettingsClose, window(&GameWindow::CloseLampSettings));
    OnClick(camera, window(&GameWindow::OnCameraButtonClick));
    OnClick(bomb, window(&GameWindow::OnBombClick));
    OnClick(tvPower, window(&GameWindow::OnTVPower));
    OnClick(tvNext, window(&GameWindow::OnTVNext));
    OnClick(tvPrev, window(&GameWindow::OnTVPrev));
    // The picker and the slider carry a value, which the helper above cannot pass, so they get
    // listeners of their own.
    if (ColorPicker* picker = lampColor.Get()) {
        picker->onColorChanged.AddListener(
            *this, [](Color c) { OnWindow([c](GameWindow& w) { w.SetLampColor(c); }); });
    }
    if (Slider* slider = lampIntensity.Get()) {
        slider->onValueChanged.AddListener(
            *this, [](float v) { OnWindow([v](GameWindow& w) { w.SetLampIntensity(v); }); });
    }
}

}  // namespace sk

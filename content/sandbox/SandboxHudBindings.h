#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace sk {

class InventaryWidget;
class InventoryInputController;
class LongTapButton;

// The bindings of the sandbox's match-screen pieces, as a scene editor
// would set them: which control calls which handler, and which pieces the
// in-match window holds. A copied tree starts without listeners, so they
// are added when the copy wakes.
class SandboxHudBindings : public MonoBehaviour {
public:
    // ---- the pieces ----
    Handle<InventoryInputController> controls;
    Handle<InventaryWidget> inventory;
    Handle<Image> aim;
    Handle<GameObject> interactButtonObject;
    Handle<GameObject> textPropButtonObject;
    Handle<GameObject> textPropPanel;
    Handle<InputField> textPropInput;
    Handle<GameObject> textureButtonObject;
    Handle<GameObject> lampToggleObject;
    Handle<GameObject> lampSettingsObject;
    Handle<GameObject> lampSettingsPanel;
    Handle<GameObject> cameraButtonObject;
    Handle<GameObject> bombButtonObject;
    Handle<GameObject> tvPanel;

    // ---- build controls ----
    Handle<Button> select;
    Handle<Button> deselect;
    Handle<Button> remove;
    Handle<Button> throwButton;
    Handle<LongTapButton> throwHold;
    Handle<Button> sizePlus;
    Handle<Button> sizeMinus;
    Handle<Button> farther;
    Handle<Button> nearer;
    Handle<Button> yawArea;
    Handle<Button> pitchArea;
    Handle<Button> rollArea;
    Handle<Button> colliderToggle;
    Handle<Button> physicsToggle;
    Handle<Button> texture;

    // ---- inventory, interact and the text-prop panel ----
    Handle<Button> inventoryCall;
    Handle<Button> inventoryClose;
    Handle<Button> interact;
    Handle<Button> textPropOpen;
    Handle<Button> textPropApply;
    Handle<Button> textPropClose;
    Handle<ColorPicker> textPropColor;
    Handle<Slider> textPropSize;
    Handle<Slider> textPropScale;
    Handle<Dropdown> textPropFont;
    Handle<Dropdown> textPropAlignment;
    Handle<Toggle> textPropBold;
    Handle<Toggle> textPropItalic;

    // ---- the trigger props' buttons ----
    Handle<Button> propTexture;
    Handle<Button> lampToggle;
    Handle<Button> lampSettingsOpen;
    Handle<ColorPicker> lampColor;
    Handle<Slider> lampIntensity;
    Handle<Button> lampSettingsClose;
    Handle<Button> camera;
    Handle<Button> bomb;
    Handle<Button> tvPower;
    Handle<Button> tvNext;
    Handle<Button> tvPrev;

    void Awake() override;
    void Start() override;

private:
    // Hands the pieces to the in-match window (once it exists).
    void GiveToWindow();
    void Bind();
    void BindPropButtons();
    void OnClick(const Handle<Button>& button, std::function<void()> action);
    void OnPressAndRelease(const Handle<Button>& button, std::function<void()> press,
                           std::function<void()> release);

    bool given_ = false;
};

}  // namespace sk

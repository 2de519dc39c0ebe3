/*
 * Builds the touch controls as one widget tree and wires them together on its root. Small helpers
 * place rectangles, give them a coloured face and add either a TouchArea, for controls that are
 * held, or a Button, for those that are clicked. Build creates the widgets from back to front,
 * then hands pointers to them to the input controller and the panel, so both must come after the
 * widgets. Register only stores Build under the template name; the tree comes into being when the
 * template is built.
 */
#include "content/controls/ControlsLayout.h"

#include <mutex>
#include <string>

#include "character/input/GameInputController.h"
#include "character/input/JoystickController.h"
#include "character/input/TouchArea.h"
#include "character/input/TouchControlsPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {

// A rectangle under `parent`, its centre at `at` from the anchor point.
RectTransform& Place(Transform& parent, std::string name, Vector2 anchor, Vector2 at,
                     Vector2 size) {
    // Both anchors are the same point, so the size delta is the full size and does not follow the
    // parent's.
    RectTransform& rt = RectTransform::Create(std::move(name), &parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(Vector2(0.5f, 0.5f));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

// Spans the parent between two fractions of its size. With a zero size delta the edges lie exactly
// on the anchors: the stick's area, (0, 0) to (0.4, 0.75), is 512 by 540 on the 1280 by 720
// reference.
RectTransform& Stretched(Transform& parent, std::string name, Vector2 min, Vector2 max) {
    RectTransform& rt = RectTransform::Create(std::move(name), &parent);
    rt.SetAnchors(min, max);
    rt.SetSizeDelta(Vector2(0, 0));
    rt.SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

Image& Face(RectTransform& rt, Color color, bool catchesPointer) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

// The label ignores the pointer, so a press on the text goes to the control beneath it.
void Caption(Transform& parent, std::string text) {
    Text& label = WidgetFactory::Label(parent, "Text", std::move(text), Vector2(140, 40));
    label.SetColor(Color::white);
    label.SetFontSize(22);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
}

// A round-ish control that reports press and release.
TouchArea& HoldControl(Transform& parent, std::string name, std::string caption, Vector2 at,
                       Vector2 size, Color color) {
    // Anchored to the bottom right corner, hence the negative x of the positions: the shoot button
    // at (-170, 190) has its centre at x 1110 of 1280, 190 above the bottom edge.
    RectTransform& rt = Place(parent, std::move(name), Vector2(1, 0), at, size);
    Face(rt, color, true);
    Caption(rt, std::move(caption));
    return rt.gameObject().AddComponent<TouchArea>();
}

Button& ClickControl(Transform& parent, std::string name, std::string caption, Vector2 anchor,
                     Vector2 at, Vector2 size) {
    RectTransform& rt = Place(parent, std::move(name), anchor, at, size);
    Image& face = Face(rt, ControlsLayout::kButtonColor, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    Caption(rt, std::move(caption));
    return button;
}

void Crosshair(Transform& parent) {
    RectTransform& centre =
        Place(parent, "Crosshair", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(48, 48));
    // Distance from the centre to the middle of a bar: 7 + 14 / 2 = 14, so each bar runs from 7 to
    // 21 and leaves the gap free.
    const float offset = ControlsLayout::kCrosshairGap + ControlsLayout::kCrosshairBar / 2;
    const float bar = ControlsLayout::kCrosshairBar;
    const float thick = ControlsLayout::kCrosshairThickness;
    const struct {
        const char* name;
        Vector2 at;
        Vector2 size;
    } bars[] = {{"Up", {0, offset}, {thick, bar}},
                {"Down", {0, -offset}, {thick, bar}},
                {"Left", {-offset, 0}, {bar, thick}},
                {"Right", {offset, 0}, {bar, thick}}};
    for (const auto& b : bars)
        Face(Place(centre, b.name, Vector2(0.5f, 0.5f), b.at, b.size),
             ControlsLayout::kCrosshairColor, false);
}

}  // namespace

void ControlsLayout::Build(GameObject& root) {
    root.AddComponent<RectTransform>();
    Canvas& canvas = WidgetFactory::ScreenCanvas(root, kReference, kSortingOrder);
    Transform& top = root.transform();

    // Behind every control: a drag anywhere else turns the view.
    RectTransform& look = Stretched(top, "LookArea", Vector2(0, 0), Vector2(1, 1));
    // Fully transparent but still a pointer target: the image is there to receive drags, not to be
    // seen.
    Face(look, Color(1, 1, 1, 0), true);
    TouchArea& lookArea = look.gameObject().AddComponent<TouchArea>();

    // Created after the look area and so in front of it: a touch in this corner moves the stick
    // instead of turning the view.
    RectTransform& stickRect =
        Stretched(top, "StickArea", Vector2(0, 0), Vector2(kStickAreaWidth, kStickAreaHeight));
    Face(stickRect, Color(1, 1, 1, 0), true);
    TouchArea& stickArea = stickRect.gameObject().AddComponent<TouchArea>();
    JoystickController& stick = stickRect.gameObject().AddComponent<JoystickController>();
    // Base and knob let the pointer through to the stick's area, which takes the touch for both.
    // The knob is a child of the base and moves along with it.
    RectTransform& base = Place(stickRect, "StickBase", Vector2(0, 0), Vector2(0, 0),
                                Vector2(kStickBase, kStickBase));
    Face(base, Color(1, 1, 1, 0.22f), false);
    RectTransform& knob = Place(base, "StickKnob", Vector2(0.5f, 0.5f), Vector2(0, 0),
                                Vector2(kStickKnob, kStickKnob));
    Face(knob, Color(1, 1, 1, 0.6f), false);
    stick.joystickRect = &base;
    stick.joystickPoint = &knob;
    stick.joystickSensestiveArea = &stickRect;
    stick.canvas = &canvas;

    TouchArea& shoot =
        HoldControl(top, "ShootButton", "FIRE", kShootButton, kShootSize, kShootColor);
    TouchArea& jump = HoldControl(top, "JumpButton", "JUMP", kJumpButton, kJumpSize, kButtonColor);
    Button& reload =
        ClickControl(top, "ReloadButton", "R", Vector2(1, 0), kReloadButton, kSmallButton);
    Button& grenade =
        ClickControl(top, "GrenadeButton", "G", Vector2(1, 0), kGrenadeButton, kSmallButton);

    // Hangs from the top right corner like the autoshoot switch. The switch reaches 76 below the
    // top edge (50 + 52 / 2) and this button starts at 102 (150 - 96 / 2), so they do not overlap.
    Button& camera =
        ClickControl(top, "CameraButton", "VIEW", Vector2(1, 1), kCameraButton, kSmallButton);
    Button& sniper =
        ClickControl(top, "SniperButton", "ZOOM", Vector2(1, 0), kSniperButton, kSmallButton);
    // Starts hidden; the input controller and the panel get their pointers to it all the same.
    sniper.gameObject().SetActive(false);

    // The switch, its caption beside it (a press on the caption flips it too).
    Toggle& autoshoot = WidgetFactory::MakeToggle(top, "AutoshootToggle", kToggleSize);
    // The cast to a reference throws std::bad_cast if the toggle has no RectTransform, rather than
    // going on with a null pointer.
    auto& autoRect = dynamic_cast<RectTransform&>(autoshoot.transform());
    autoRect.SetAnchors(Vector2(1, 1), Vector2(1, 1));
    autoRect.SetAnchoredPosition(kAutoshootToggle);
    Text& autoLabel = WidgetFactory::Label(autoRect, "Text", "AUTO", Vector2(90, 40));
    autoLabel.SetColor(Color::white);
    autoLabel.SetFontSize(22);
    dynamic_cast<RectTransform&>(autoLabel.transform()).SetAnchoredPosition(Vector2(75, 0));

    // PlayerViewRig finds this object by the name "Crosshair" directly under the root, so neither
    // the name nor the parent can change alone.
    Crosshair(top);

    GameInputController& input = root.AddComponent<GameInputController>();
    input.myJoystick = &stick;
    input.shootNormalBtn = &shoot.gameObject();
    input.sniperModeBtn = &sniper.gameObject();
    input.autoshootToggle = &autoshoot;
    // The stick reports to the root because the input controller sits there.
    stick.inputListenerObject = &root;

    // The panel shares the stick, the switch and the shoot and sniper controls with the input
    // controller; replacing one of these widgets means setting it in both.
    TouchControlsPanel& panel = root.AddComponent<TouchControlsPanel>();
    panel.input = &input;
    panel.stick = &stick;
    panel.stickArea = &stickArea;
    panel.lookArea = &lookArea;
    panel.shootButton = &shoot;
    panel.jumpButton = &jump;
    panel.reloadButton = &reload;
    panel.grenadeButton = &grenade;
    panel.autoshootToggle = &autoshoot;
    panel.cameraButton = &camera;
    panel.sniperButton = &sniper;
}

// PlayerViewScene::AddObjects calls this for each scene it fills, so repeated calls must do
// nothing; the flag also makes concurrent first calls wait for the one that registers.
void ControlsLayout::Register() {
    static std::once_flag once;
    std::call_once(once, [] { TemplateLibrary::RegisterBuilder(kTemplate, &Build); });
}

}  // namespace sk

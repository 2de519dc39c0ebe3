/*
 * Builds a stick out of a menu button and two pictures, and forwards the button's press and
 * release to a JoystickController. Build puts the JoystickController and the PanelStick on the
 * button's own object, and the hold binding reaches the two handlers through the names that
 * DeclareMessages registers.
 */
#include "content/vehicles/PanelStick.h"

#include "content/menus/MenuStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sk {

using namespace menu_style;

namespace {

constexpr Color kAreaColor{0.20f, 0.24f, 0.32f, 0.45f};
constexpr float kBase = 160.0f;
constexpr float kKnob = 70.0f;

// A picture under `parent` that lets the pointer through to the area.
RectTransform& Face(Transform& parent, const char* name, Vector2 size, Color color) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rt.SetPivot(Vector2(0.5f, 0.5f));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(Vector2(0, 0));
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return rt;
}

}  // namespace

void PanelStick::DeclareMessages(MessageTable& t) {
    t.Add(kPress, &PanelStick::OnStickDown);
    t.Add(kRelease, &PanelStick::OnStickUp);
}

void PanelStick::OnStickDown() {
    if (JoystickController* s = stick.Get())
        s->OnTouchDown();
}

void PanelStick::OnStickUp() {
    if (JoystickController* s = stick.Get())
        s->Release();
}

void PanelStick::OnDisable() {
    // Release is sent only while the stick is held, so hiding an idle panel triggers no release.
    if (JoystickController* s = stick.Get(); s != nullptr && s->isActive)
        s->Release();
}

JoystickController& PanelStick::Build(GameObject& panel, const char* name, Vector2 size, float x,
                                      float y) {
    Button& area = MakeButton(panel.transform(), name, "STICK", size, x, y, nullptr, {},
                              std::nullopt, kAreaColor);
    GameObject& object = area.gameObject();
    JoystickController& joystick = object.AddComponent<JoystickController>();
    RectTransform& base =
        Face(object.transform(), "StickBase", Vector2(kBase, kBase), Color(1, 1, 1, 0.22f));
    // Parented to the base rather than to the area, so the knob's position is measured from the
    // base's centre and moves along with it.
    RectTransform& knob = Face(base, "StickKnob", Vector2(kKnob, kKnob), Color(1, 1, 1, 0.6f));
    joystick.joystickRect = &base;
    joystick.joystickPoint = &knob;
    joystick.joystickSensestiveArea = &dynamic_cast<RectTransform&>(object.transform());
    PanelStick& binding = object.AddComponent<PanelStick>();
    binding.stick = &joystick;
    // The target is the stick's own object, not the panel as for the other held buttons, because
    // the handlers are on the PanelStick added above.
    ButtonHoldMessage::Bind(area, object, kPress, kRelease);
    return joystick;
}

}  // namespace sk

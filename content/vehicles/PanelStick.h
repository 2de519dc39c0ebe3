#pragma once

#include "character/input/JoystickController.h"
#include "platform/base/Vector2.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class GameObject;
class MessageTable;

// The flying stick of an aircraft panel: a button-shaped area whose press and
// release, bound by name like the panel's other held buttons, start and end
// the JoystickController on the same object. The panel's input controller
// registers itself as the stick's listener when it is shown.
class PanelStick : public MonoBehaviour {
public:
    static constexpr const char* kPress = "OnStickDown";
    static constexpr const char* kRelease = "OnStickUp";

    Handle<JoystickController> stick;

    static void DeclareMessages(MessageTable& t);

    void OnStickDown();
    void OnStickUp();
    // The panel is hidden with the stick held: nothing stays deflected.
    void OnDisable() override;

    // Adds a stick area named `name` of `size` at (x, y) from the panel's
    // centre, with its hidden base and knob, and returns its stick.
    static JoystickController& Build(GameObject& panel, const char* name, Vector2 size, float x,
                                     float y);
};

}  // namespace sk

#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

// A region of the controls that reports presses and releases with the
// pointer that made them (a finger id, or the mouse's id), so a control held
// by one finger can tell another finger's release from its own. Hit-tested
// through the raycast-target graphic on the same object.
class TouchArea : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    WidgetEvent<int> onDown;
    WidgetEvent<int> onUp;

    void OnPointerDown(PointerEventData& event) override { onDown.Invoke(event.pointerId); }
    void OnPointerUp(PointerEventData& event) override { onUp.Invoke(event.pointerId); }
};

}  // namespace sk

#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

// A push button. onClick fires when a pointer goes down and up on it while it
// is interactable; onPress and onRelease fire on the down and the up (holding
// controls such as fire or jump buttons use them).
class Button : public Selectable, public IPointerClickHandler {
public:
    WidgetEvent<> onClick;
    WidgetEvent<> onPress;
    WidgetEvent<> onRelease;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;

private:
    bool pressSent_ = false;
};

}  // namespace sk

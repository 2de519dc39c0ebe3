#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

class ToggleGroup;

// An on/off switch; a click flips it. In a group that does not allow all
// toggles off, clicking the toggle that is on leaves it on. The check graphic
// is enabled while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    WidgetEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& event) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace sk

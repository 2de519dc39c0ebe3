/*
 * Holds an on/off state and keeps it consistent with a group and a check graphic. Clicks and both
 * setters go through Set, which may refuse a change, then lets the group switch the others off
 * before this toggle's own listeners run. The toggle is registered with its group only while
 * active and enabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace sk {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that needs one stays on.
    if (!value && g != nullptr && isActiveAndEnabled() && !g->allowSwitchOff() &&
        g->Contains(*this) && g->ActiveToggles().size() <= 1) {
        return;
    }
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one as on.
    isOn_ = value;
    if (value && g != nullptr && isActiveAndEnabled()) {
        g->NotifyToggleOn(*this, notify);
    }
    UpdateGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so that no toggle is counted in two groups.
    if (ToggleGroup* old = group_.Get()) {
        old->UnregisterToggle(*this);
    }
    group_ = Handle<ToggleGroup>(group);
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Handle<Graphic>(graphic);
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // A toggle that joins while on wins: the group's other toggles go off.
        if (isOn_) {
            g->NotifyToggleOn(*this);
        }
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) {
        g->UnregisterToggle(*this);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->UnregisterToggle(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

}  // namespace sk

/*
 * Tracks registered toggles through handles and switches the others off when one goes on. Toggle
 * reports its changes here, and the group writes the others' state back directly instead of going
 * through their Set.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace sk {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (!Contains(toggle)) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops handles whose toggle is gone, so the list does not collect dead entries.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return h.Get() == &toggle || !h; });
}

bool ToggleGroup::Contains(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Handle<Toggle>& h) { return h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Iterates over a copy because a listener may register or unregister toggles and so change the
    // list.
    const auto toggles = toggles_;
    for (const auto& h : toggles) {
        Toggle* t = h.Get();
        if (t == nullptr || t == &toggle || !t->isOn()) {
            continue;
        }
        t->isOn_ = false;
        t->UpdateGraphic();
        if (sendCallback) {
            t->onValueChanged.Invoke(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_) {
        if (Toggle* t = h.Get(); t != nullptr && t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Switching off is allowed for the duration of the loop; otherwise Toggle::Set would refuse
    // the last one. The previous setting is then put back.
    allowSwitchOff_ = true;
    for (Toggle* t : ActiveToggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = old;
}

}  // namespace sk

#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace sk {

class Toggle;

// At most one toggle of the group is on; turning one on turns the others off
// (each notifies its listeners).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by Toggle.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool Contains(const Toggle& toggle) const;

private:
    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace sk

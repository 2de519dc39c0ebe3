#pragma once

#include "platform/engine/Component.h"

namespace sk {

// A component that can be switched off: a disabled behaviour gets no OnEnable,
// Start or per-frame callbacks until enabled again.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledActive(); }
    bool enabledFlag() const override { return enabled_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;

private:
    bool enabled_ = true;
};

}  // namespace sk

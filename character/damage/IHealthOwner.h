#pragma once

namespace sk {

// What owns hit points: characters, vehicles, bots, loot boxes and props.
class IHealthOwner {
public:
    virtual ~IHealthOwner() = default;
    virtual void ApplyDamage(float amount, int fromViewId) = 0;
    virtual void AddHealth(float amount) = 0;
};

}  // namespace sk

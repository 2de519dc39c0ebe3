#pragma once

namespace sk {

// What a hit collider offers to every source of damage. `fromWhom` is the
// attacker's view id (0 or -1 when there is none).
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(float val, int fromWhom) = 0;
};

}  // namespace sk

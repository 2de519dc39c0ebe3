#pragma once

#include "character/explosives/BaseGrenade.h"
#include "platform/engine/Routine.h"

namespace sk {

// A hand grenade with a fuse: thrown, it beeps eight times and blows up after
// `lifeTime` (at once on contact with a player, or with anything when it
// explodes on contact), showing its type's blast and dealing area damage.
class ArmGrenade : public BaseGrenade {
public:
    // Seconds after the throw at which the grenade beeps.
    static constexpr float kBeeps[] = {0.0f, 0.2f, 0.4f, 0.55f, 0.7f, 0.82f, 0.94f, 1.04f};

    void Throw(float speed, float torque) override;
    void Explode() override;

protected:
    // The blast visual of the grenade's type at its position.
    void ShowBlast(BulletType blast);

private:
    Routine Beep();
    Coroutine beeping_;
};

}  // namespace sk

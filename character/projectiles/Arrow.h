#pragma once

#include "character/projectiles/GunBullet.h"

namespace sk {

// A bullet that traces nothing: it flies straight at its speed and ends on
// contact with anything not of the shooter, or when its age runs out. It deals
// no damage.
class Arrow : public GunBullet {
public:
    void Launch() override {}
    void OnTriggerContact(Collider& other) override { BaseBulletScript::OnTriggerContact(other); }
};

}  // namespace sk

#pragma once

#include <functional>

#include "platform/base/Vector3.h"
#include "platform/physics/Physics.h"

namespace sk {

class Collider;

// Damage to everything damageable within a sphere, each target once: the
// colliders of one health owner (a character's capsule and body parts, a
// vehicle's several boxes) take one hit between them, through the receiver
// on the owner's own object when it has one, else through a collider that is
// no body part, so a blast never scores a head shot while a receiver without
// a multiplier is there. A damageable thing without a health owner counts on
// its own.
class AreaDamage {
public:
    // Colliders for which `skip` is true are left out. Returns the number of
    // targets damaged.
    static int Deal(Vector3 center, float radius, float damage, int fromWhom,
                    int layerMask = Physics::AllLayers,
                    const std::function<bool(const Collider&)>& skip = {});
};

}  // namespace sk

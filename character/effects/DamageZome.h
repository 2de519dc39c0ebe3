#pragma once

#include <vector>

#include "character/damage/DamageReciver2.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// One receiver standing in a damage zone and when it was last hurt there.
struct TrgTarget {
    Handle<DamageReciver2> damageReciver;
    float lastDmgTime = 0.0f;  // level time
};

// A fixed trigger volume of a map that hurts this client's own objects
// standing in it: `damageVal` once per `damagePeriod`, the first time on the
// physics step after they enter. Objects of other clients are theirs to hurt.
class DamageZome : public MonoBehaviour {
public:
    float damagePeriod = 1.0f;
    float damageVal = 10.0f;
    std::vector<TrgTarget> targets;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void DropGone();
};

}  // namespace sk

#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A scene decoration: butterflies flying from one random point of a box to
// the next. Each client runs its own; nothing of it is networked.
class Butterfly : public MonoBehaviour {
public:
    // Full size of the box, centred on the component's position.
    Vector3 zoneSize = Vector3(1, 1, 1);
    // The models to copy.
    std::vector<Handle<GameObject>> butterflyObjects;
    int butterflyCount = 0;
    float maxSpeed = 1.0f;
    float arrivalRadius = 0.2f;
    std::vector<Vector3> targets;
    std::vector<Handle<Transform>> fliers;
    // Each flier's displacement per frame.
    std::vector<Vector3> velocities;

    void Start() override;
    void Update() override;

    // A uniform point of the box.
    Vector3 PickRandomPoint() const;
    // Moves flier i one step; whether it has arrived.
    bool StepTowardTarget(std::size_t i);
};

}  // namespace sk

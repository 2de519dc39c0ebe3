#pragma once

#include "platform/base/Vector3.h"
#include "platform/nav/NavMeshTypes.h"

namespace sk {

// Queries of the current world's navigation mesh (NavMeshWorld::Current()).
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);
};

}  // namespace sk

#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshWorld.h"

namespace sk {

// Every polygon is in the one walkable area, so any mask with bit 0 set finds it.
bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    if ((areaMask & 1) == 0) {
        hit = {};
        return false;
    }
    return NavMeshWorld::Current().SamplePosition(sourcePosition, hit, maxDistance);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                            NavMeshPath& path) {
    if ((areaMask & 1) == 0) {
        path.ClearCorners();
        return false;
    }
    return NavMeshWorld::Current().CalculatePath(sourcePosition, targetPosition, path);
}

}  // namespace sk

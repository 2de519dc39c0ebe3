#pragma once

#include <vector>

#include "platform/base/Vector3.h"

namespace sk {

// How a navigation mesh is cut from the scene: the agent it is made for and
// the voxel grid used to find walkable ground.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxSlope = 45.0f;  // degrees
    float agentMaxClimb = 0.4f;   // highest step walked up or down
    float cellSize = 0.1666667f;  // horizontal voxel size (radius / 3)
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
    int layerMask = ~0;          // layers of the colliders that take part
};

// Where a query met the mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A path as the corners to walk through, first the start, last the end.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Length along the corners.
    float length() const;
};

}  // namespace sk

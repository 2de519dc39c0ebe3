#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/nav/NavMeshTypes.h"

namespace sk {

class World;

// Builds a world's navigation mesh from its static solid colliders: enabled,
// active, not triggers, not under a rigid body, on the settings' layers. Box
// colliders and mesh colliders take part; other shapes are left out.
class NavMeshBuilder {
public:
    // Builds for the current world.
    static bool BuildNavMesh(const NavMeshBuildSettings& settings = {});
    static bool BuildNavMesh(World& world, const NavMeshBuildSettings& settings = {});
    // The world-space triangles BuildNavMesh would use.
    static void CollectSceneTriangles(World& world, int layerMask, std::vector<Vector3>& vertices,
                                      std::vector<int>& triangles);
};

}  // namespace sk

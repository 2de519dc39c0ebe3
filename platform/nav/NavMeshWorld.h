#pragma once

#include <memory>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/nav/NavMeshTypes.h"

namespace sk {

class World;

// The navigation mesh of one world (world.Service<NavMeshWorld>()), built from
// triangles by Recast and queried through Detour. Empty until built.
class NavMeshWorld {
public:
    explicit NavMeshWorld(World& world);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    static NavMeshWorld& Current();

    // Replaces the mesh with one built from world-space triangles (three
    // indices each, faces turning clockwise seen from above are ground).
    // Returns false, keeps no mesh and logs why when nothing walkable results.
    bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
               const NavMeshBuildSettings& settings);
    void Clear();
    bool hasMesh() const;
    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const;

    // The nearest mesh point within `maxDistance` of `point`.
    bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance) const;
    // Corners from the mesh point nearest `source` to the one nearest
    // `target`; partial when the target cannot be reached (ends at the nearest
    // reachable point), invalid when either end is off the mesh.
    bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) const;

private:
    struct Mesh;
    World& world_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace sk

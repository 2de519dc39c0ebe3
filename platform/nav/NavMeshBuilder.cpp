/*
 * Gathers a world's static colliders as one world-space triangle list and passes it to that
 * world's NavMeshWorld. Takes filters the colliders, then AddBox or AddMesh appends to shared
 * vertex and index lists, offsetting new indices by the vertices already there. Winding has to be
 * right, because the mesh build accepts a face as ground only when its normal points up.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <array>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

namespace {

// Appends a triangle so that its ordinary normal points away from `inside`.
void AddOutward(std::vector<Vector3>& verts, std::vector<int>& tris, Vector3 a, Vector3 b,
                Vector3 c, Vector3 inside) {
    const int base = static_cast<int>(verts.size());
    verts.push_back(a);
    verts.push_back(b);
    verts.push_back(c);
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const Vector3 mid = (a + b + c) / 3.0f;
    // For a box of half size 1 at the origin, top corners 2, 3 and 7 give the normal (0, -4, 0)
    // while the face lies at y = 1. The dot product is -4, so the last two indices are swapped and
    // the face points up.
    if (Vector3::Dot(n, mid - inside) >= 0) {
        tris.insert(tris.end(), {base, base + 1, base + 2});
    } else {
        tris.insert(tris.end(), {base, base + 2, base + 1});
    }
}

void AddBox(const BoxCollider& box, std::vector<Vector3>& verts, std::vector<int>& tris) {
    const Transform& t = box.transform();
    const Vector3 h = box.size() * 0.5f;
    const Vector3 c = box.center();
    std::array<Vector3, 8> p;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on x, y and z: corner 5 (binary 101) is +x, -y, +z.
        Vector3 local{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                      c.z + ((i & 4) ? h.z : -h.z)};
        p[i] = t.TransformPoint(local);
    }
    const Vector3 centre = t.TransformPoint(c);
    // Faces as corner index quads.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        AddOutward(verts, tris, p[f[0]], p[f[1]], p[f[2]], centre);
        AddOutward(verts, tris, p[f[0]], p[f[2]], p[f[3]], centre);
    }
}

void AddMesh(const MeshCollider& mc, std::vector<Vector3>& verts, std::vector<int>& tris) {
    const auto& mesh = mc.sharedMesh();
    if (!mesh || mesh->triangles.size() % 3 != 0)
        return;
    const int base = static_cast<int>(verts.size());
    const int count = static_cast<int>(mesh->vertices.size());
    // Checking the indices before appending means a bad mesh leaves both lists untouched.
    for (int index : mesh->triangles) {
        if (index < 0 || index >= count)
            return;
    }
    for (const Vector3& v : mesh->vertices)
        verts.push_back(mc.transform().TransformPoint(v));
    for (int index : mesh->triangles)
        tris.push_back(base + index);
}

bool Takes(const Collider& c, int layerMask) {
    if (!c.isActiveAndEnabled() || c.isTrigger() || c.attachedRigidbody() != nullptr)
        return false;
    // Masking with 31 keeps the shift within the width of an int. Layer 3 with mask 8 gives 8 >> 3
    // = 1, so it is taken.
    return ((layerMask >> (c.gameObject().layer() & 31)) & 1) != 0;
}

}  // namespace

void NavMeshBuilder::CollectSceneTriangles(World& world, int layerMask,
                                           std::vector<Vector3>& vertices,
                                           std::vector<int>& triangles) {
    for (BoxCollider* box : world.FindComponents<BoxCollider>()) {
        if (Takes(*box, layerMask))
            AddBox(*box, vertices, triangles);
    }
    for (MeshCollider* mesh : world.FindComponents<MeshCollider>()) {
        if (Takes(*mesh, layerMask))
            AddMesh(*mesh, vertices, triangles);
    }
}

bool NavMeshBuilder::BuildNavMesh(const NavMeshBuildSettings& settings) {
    World* world = World::Current();
    if (world == nullptr)
        std::abort();
    return BuildNavMesh(*world, settings);
}

bool NavMeshBuilder::BuildNavMesh(World& world, const NavMeshBuildSettings& settings) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    CollectSceneTriangles(world, settings.layerMask, vertices, triangles);
    // A scene with no matching collider arrives here with empty lists, which Build refuses with a
    // logged warning.
    return world.Service<NavMeshWorld>().Build(vertices, triangles, settings);
}

}  // namespace sk

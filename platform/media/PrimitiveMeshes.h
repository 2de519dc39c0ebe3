#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk {

// Geometry of a mesh as the window uploads it: per-vertex positions, normals
// and texture coordinates, and triangles as index triples, front faces
// winding clockwise as seen from outside (the engine's convention).
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
};

// The built-in meshes that renderers name: a unit cube, a sphere 1 across, a
// capsule and a cylinder 2 tall and 1 across along y, a 10 x 10 plane facing
// up and a 1 x 1 quad facing -z, all centred on the origin.
class PrimitiveMeshes {
public:
    static constexpr std::string_view kCube = "Cube";
    static constexpr std::string_view kSphere = "Sphere";
    static constexpr std::string_view kCapsule = "Capsule";
    static constexpr std::string_view kCylinder = "Cylinder";
    static constexpr std::string_view kPlane = "Plane";
    static constexpr std::string_view kQuad = "Quad";

    // The mesh of that name, or nullptr for another name.
    static const MeshData* Find(std::string_view name);
    // Smooth normals cannot be guessed for free-form triangles: each triangle
    // gets its own three vertices and face normal.
    static MeshData FromTriangles(const std::vector<Vector3>& vertices,
                                  const std::vector<int>& triangles);
};

}  // namespace sk

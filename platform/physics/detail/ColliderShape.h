#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Vector3.h"

namespace sk::detail {

// Triangle data of a mesh collider, shared between colliders that use it.
struct MeshShapeData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
};

enum class ShapeKind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

// Everything that decides a collider's Bullet shape, in the collider's own
// units; compared each step so edits rebuild the shape.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshShapeData> mesh;

    bool operator==(const ShapeSpec& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
               height == o.height && direction == o.direction && mesh == o.mesh;
    }
};

// A Bullet shape with the scale baked in, plus what it borrows.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<int> indices;
    std::vector<btScalar> vertices;
    btVector3 offset{0, 0, 0};  // scaled center in the collider's local frame
    bool convex = true;
};

// Builds the shape for `desc` at `scale`; returns null and sets `error` when
// the description cannot make a shape (empty or broken mesh).
std::unique_ptr<BuiltShape> BuildShape(const ShapeSpec& desc, Vector3 scale, std::string& error);

}  // namespace sk::detail

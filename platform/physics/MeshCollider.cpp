/*
 * Holds a collider's mesh as shared data and describes it as a convex or triangle shape.
 */
#include "platform/physics/MeshCollider.h"

namespace sk {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Builds fresh data instead of editing mesh_, which other colliders may share.
    auto mesh = std::make_shared<detail::MeshShapeData>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    mesh_ = std::move(mesh);
}

detail::ShapeSpec MeshCollider::shapeSpec() const {
    detail::ShapeSpec desc;
    desc.kind = convex_ ? detail::ShapeKind::ConvexMesh : detail::ShapeKind::TriangleMesh;
    desc.mesh = mesh_;
    return desc;
}

}  // namespace sk

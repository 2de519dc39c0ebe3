#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace sk {

// A triangle mesh (hollow, one-sided for queries: faces whose vertices turn
// clockwise seen from the front) or, when `convex`, the convex hull of its
// vertices. Only convex mesh colliders may sit under a moving body.
class MeshCollider : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    // Shares another collider's mesh data without copying it.
    void SetSharedMesh(std::shared_ptr<const detail::MeshShapeData> mesh) {
        mesh_ = std::move(mesh);
    }
    const std::shared_ptr<const detail::MeshShapeData>& sharedMesh() const { return mesh_; }
    bool convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; }

    detail::ShapeSpec shapeSpec() const override;

private:
    std::shared_ptr<const detail::MeshShapeData> mesh_;
    bool convex_ = false;
};

}  // namespace sk

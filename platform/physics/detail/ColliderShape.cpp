/*
 * Turns a collider description and a scale into a Bullet shape, with the scale baked into the
 * dimensions and vertices. The result also carries the scaled centre offset and, for triangle
 * meshes, the buffers that Bullet reads in place. A null result means no shape could be built;
 * `error` is filled only for bad triangle data, while a missing or empty mesh returns null without
 * a message.
 */
#include "platform/physics/detail/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace sk::detail {
namespace {

// Floor for box half extents and for radii, so a zero size or scale does not produce a degenerate
// shape.
constexpr float kMinExtent = 1e-4f;

float AbsMax(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

std::unique_ptr<BuiltShape> BuildShape(const ShapeSpec& desc, Vector3 scale, std::string& error) {
    auto built = std::make_unique<BuiltShape>();
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The offset keeps the sign of the scale while primitive sizes drop it: at scale -2 a centre
    // at 1 moves to -2, and a box of size 1 gets a half extent of 1.
    built->offset =
        btVector3(desc.center.x * scale.x, desc.center.y * scale.y, desc.center.z * scale.z);
    switch (desc.kind) {
        case ShapeKind::Box: {
            btVector3 half(std::max(std::fabs(desc.size.x * s.x) * 0.5f, kMinExtent),
                           std::max(std::fabs(desc.size.y * s.y) * 0.5f, kMinExtent),
                           std::max(std::fabs(desc.size.z * s.z) * 0.5f, kMinExtent));
            auto box = std::make_unique<btBoxShape>(half);
            // Keep the margin inside thin boxes so their size stays exact.
            box->setMargin(std::min<btScalar>(0.04f, half.minAxis() * 0.5f));
            built->shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            float r = std::max(std::fabs(desc.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
            built->shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeKind::Capsule: {
            const int axis = std::clamp(desc.direction, 0, 2);
            // The radius follows the larger of the two axes across the capsule, and the height
            // follows the axis along it.
            float across =
                axis == 0 ? AbsMax(s.y, s.z) : (axis == 1 ? AbsMax(s.x, s.z) : AbsMax(s.x, s.y));
            float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            float r = std::max(std::fabs(desc.radius) * across, kMinExtent);
            float total = std::fabs(desc.height) * along;
            // Bullet's capsule height leaves out the round caps: total height 2 with radius 0.5
            // leaves a cylinder of 1. When the caps use up the whole height, a sphere takes its
            // place.
            float cylinder = std::max(total - 2.0f * r, 0.0f);
            if (cylinder <= kMinExtent) {
                built->shape = std::make_unique<btSphereShape>(r);
            } else if (axis == 0) {
                built->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                built->shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                built->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            break;
        }
        case ShapeKind::ConvexMesh:
        case ShapeKind::TriangleMesh: {
            if (!desc.mesh || desc.mesh->vertices.empty())
                return nullptr;
            const auto& mesh = *desc.mesh;
            if (desc.kind == ShapeKind::ConvexMesh) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : mesh.vertices) {
                    // Passing false puts off the bounds update, which then runs once after the
                    // loop and not per point.
                    hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
                }
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                built->shape = std::move(hull);
                break;
            }
            if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0) {
                error = "mesh collider triangles are not a multiple of three";
                return nullptr;
            }
            const int count = static_cast<int>(mesh.vertices.size());
            // Bullet follows these indices into the vertex buffer without a range check, so a bad
            // one must be stopped here.
            for (int index : mesh.triangles) {
                if (index < 0 || index >= count) {
                    error = "mesh collider triangle index out of range";
                    return nullptr;
                }
            }
            built->convex = false;
            // Bullet's vertex array stores pointers and not copies, so indices and scaled vertices
            // live in the result. Both must be filled before the array is made, and must not be
            // resized or freed while the shape is in use.
            built->indices = mesh.triangles;
            built->vertices.reserve(mesh.vertices.size() * 3);
            for (const Vector3& v : mesh.vertices) {
                built->vertices.push_back(v.x * scale.x);
                built->vertices.push_back(v.y * scale.y);
                built->vertices.push_back(v.z * scale.z);
            }
            built->meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(built->indices.size() / 3), built->indices.data(),
                static_cast<int>(3 * sizeof(int)), count, built->vertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            // The constructor builds the bounding tree from the vertices straight away; true
            // selects its quantized, smaller form.
            built->shape = std::make_unique<btBvhTriangleMeshShape>(built->meshArray.get(), true);
            break;
        }
    }
    return built;
}

}  // namespace sk::detail

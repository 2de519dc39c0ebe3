/*
 * Fits an orthographic camera to the vertices of an object tree, or measures the box around them.
 * Both public functions gather world-space points through one helper, so they see the tree as its
 * transforms stand at the call: turn or move the root first, as IconRenderer does. Framing then
 * projects the points on the camera's own axes, and takes position, view size and clip planes from
 * the extents.
 */
#include "content/icons/IconFraming.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/PrimitiveMeshes.h"

namespace sk {
namespace {

// Every vertex of the root's shapes, placed in the world.
std::vector<Vector3> Points(const GameObject& root) {
    std::vector<Vector3> points;
    for (MeshFilter* filter : root.GetComponentsInChildren<MeshFilter>()) {
        const MeshData* mesh = PrimitiveMeshes::Find(filter->meshName());
        // A filter whose mesh name is not found adds no points, so a root holding only such
        // filters counts as having no shape.
        if (mesh == nullptr)
            continue;
        for (const Vector3& p : mesh->positions)
            points.push_back(filter->transform().TransformPoint(p));
    }
    return points;
}

}  // namespace

Vector3 IconFraming::Size(const GameObject& root) {
    const std::vector<Vector3> points = Points(root);
    if (points.empty())
        return Vector3(0, 0, 0);
    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    return hi - lo;
}

bool IconFraming::Frame(Camera& camera, const GameObject& root, Vector3 viewFrom, float cropBelow,
                        float margin) {
    std::vector<Vector3> points = Points(root);
    if (points.empty())
        return false;
    // With heights from 0 to 2 and a share of 0.5 the floor is 1, and vertices below it no longer
    // count. Only vertices are dropped, not geometry: a box that straddles the floor is measured
    // by its top corners. The floor is computed before the erase, which invalidates lo and hi.
    if (cropBelow > 0.0f) {
        const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                                  [](Vector3 a, Vector3 b) { return a.y < b.y; });
        const float floor = lo->y + (hi->y - lo->y) * cropBelow;
        std::erase_if(points, [floor](Vector3 p) { return p.y < floor; });
    }

    Transform& eye = camera.transform();
    // This first pose only fixes the direction, so that the right, up and forward axes can be
    // read; the final position is set once the extents are known.
    eye.SetPosition(Vector3(0, 0, 0) + viewFrom.normalized());
    eye.LookAt(Vector3(0, 0, 0));
    const Vector3 right = eye.right();
    const Vector3 up = eye.up();
    const Vector3 back = eye.forward() * -1.0f;
    constexpr float kMax = std::numeric_limits<float>::max();
    float minX = kMax, minY = kMax, minZ = kMax;
    float maxX = -kMax, maxY = -kMax, maxZ = -kMax;
    for (const Vector3& p : points) {
        const float x = Vector3::Dot(p, right), y = Vector3::Dot(p, up), z = Vector3::Dot(p, back);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    }
    // Extents of 2 by 1 give a half of 1, and a margin of 0.06 an orthographic size of 1 / 0.88,
    // about 1.14. The lower bound of 0.01 keeps the size above zero when the points coincide on
    // screen. The margin must stay below 0.5, where the divisor reaches zero.
    const float half = std::max({maxX - minX, maxY - minY, 0.01f}) * 0.5f;
    const float depth = maxZ - minZ;
    // In front of the nearest point by a little more than the near plane.
    eye.SetPosition(right * ((minX + maxX) * 0.5f) + up * ((minY + maxY) * 0.5f) +
                    back * (maxZ + 1.0f));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(half / (1.0f - 2.0f * margin));
    camera.SetNearClipPlane(0.05f);
    // The eye stands 1 before the nearest counted point, so the farthest lies at depth + 1, well
    // inside this plane.
    camera.SetFarClipPlane(depth + 10.0f);
    return true;
}

}  // namespace sk

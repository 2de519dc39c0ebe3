/*
 * Computes a wire cylinder as line segments around the z axis, then rotates each point along the
 * wanted direction and moves it to the center.
 */
#include "core/utils/GizmoDrawUtils.h"

#include <cmath>

#include "platform/base/Quaternion.h"

namespace sk {

void GizmoDrawUtils::DrawWireCylinder(const Vector3&, const Vector3&, float, float) {
    // Debug lines belong to an editor view; a built game draws nothing.
}

std::vector<GizmoLine> GizmoDrawUtils::WireCylinderLines(const Vector3& center,
                                                         const Vector3& direction, float radius,
                                                         float length) {
    // The up vector (-y, x, 0) is perpendicular to direction: their dot product is -xy + xy = 0.
    const Quaternion r = Quaternion::LookRotation(direction, Vector3(-direction.y, direction.x, 0));
    const float h = length / 2.0f;
    std::vector<GizmoLine> lines;
    const Vector3 sides[4] = {{radius, 0, 0}, {-radius, 0, 0}, {0, radius, 0}, {0, -radius, 0}};
    for (const Vector3& p : sides) {
        lines.push_back({center + r * Vector3(p.x, p.y, h), center + r * Vector3(p.x, p.y, -h)});
    }
    // 63 steps, the last from about 6.2 to 6.3, just past a full turn, so the circle closes. With
    // the sides that makes 4 + 63 * 2 = 130 lines.
    for (float a = 0.0f; a < 6.28f; a += 0.1f) {
        const float b = a + 0.1f;
        for (float z : {h, -h}) {
            const Vector3 from(std::sin(a) * radius, std::cos(a) * radius, z);
            const Vector3 to(std::sin(b) * radius, std::cos(b) * radius, z);
            lines.push_back({center + r * from, center + r * to});
        }
    }
    return lines;
}

}  // namespace sk

#pragma once

#include <vector>

#include "platform/base/Vector3.h"

namespace sk {

struct GizmoLine {
    Vector3 from;
    Vector3 to;
};

// Editor-only debug drawing. There is no editor view, so drawing does nothing;
// the lines are computed by WireCylinderLines for whoever wants to show them.
class GizmoDrawUtils {
public:
    static void DrawWireCylinder(const Vector3& center, const Vector3& direction, float radius,
                                 float length);
    // Four side lines, then the segments of the +h end circle and the -h one
    // alternating, each from angle a to a + 0.1 for a = 0, 0.1, ... below 6.28.
    static std::vector<GizmoLine> WireCylinderLines(const Vector3& center, const Vector3& direction,
                                                    float radius, float length);
};

}  // namespace sk

/*
 * Edits rectangle edges and tests points and overlaps. Because the max edges are computed from
 * corner plus size, moving a min edge must also change the size.
 */
#include "platform/base/Rect.h"

#include "platform/base/Format.h"

namespace sk {

namespace {

// Reorders the edges so the size is not negative: x 10 with width -4 becomes x 6 with width 4.
Rect Normalised(const Rect& r) {
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

void Rect::SetXMin(float value) {
    // Read before x changes, since xMax() depends on it: with x 2 and width 6, SetXMin(5) leaves
    // width 3.
    const float oldMax = xMax();
    x = value;
    width = oldMax - x;
}

void Rect::SetYMin(float value) {
    const float oldMax = yMax();
    y = value;
    height = oldMax - y;
}

void Rect::SetMinMax(Vector2 min, Vector2 max) {
    *this = MinMaxRect(min.x, min.y, max.x, max.y);
}

void Rect::SetCenter(Vector2 c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
}

bool Rect::Contains(Vector2 point) const {
    // Half-open ranges give a shared edge to just one of two adjoining rectangles.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(Vector3 point, bool allowInverse) const {
    const Rect r = allowInverse ? Normalised(*this) : *this;
    return r.Contains(Vector2(point.x, point.y));
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Normalised(*this) : *this;
    const Rect b = allowInverse ? Normalised(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

std::string Rect::ToString() const {
    return "(x:" + Format::ToString(x, "F2") + ", y:" + Format::ToString(y, "F2") +
           ", width:" + Format::ToString(width, "F2") +
           ", height:" + Format::ToString(height, "F2") + ")";
}

}  // namespace sk

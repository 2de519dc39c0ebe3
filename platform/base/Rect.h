#pragma once

#include <string>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk {

// Axis-aligned 2D rectangle from its minimum corner (x, y) and size; y grows up
// in screen space. Stored values are fields, derived ones are methods.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    // Moving one edge keeps the opposite one in place.
    void SetXMin(float value);
    void SetYMin(float value);
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    void SetMinMax(Vector2 min, Vector2 max);
    void SetCenter(Vector2 center);

    // Min edges inclusive, max edges exclusive. With allowInverse a rectangle of
    // negative size is treated as its normalised equivalent.
    bool Contains(Vector2 point) const;
    bool Contains(Vector3 point, bool allowInverse = false) const;
    // Strict overlap: rectangles that only touch do not overlap.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    std::string ToString() const;
};

inline constexpr Rect Rect::zero{};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace sk

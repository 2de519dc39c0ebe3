/*
 * Edits a line's points within a fixed maximum and blends its width and colour between the two
 * ends.
 */
#include "platform/media/LineRenderer.h"

#include <algorithm>

#include "platform/base/Mathf.h"

namespace sk {

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points; shrinking drops those at the tail.
    positions_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxPositions)), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount())
        return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return Vector3::zero;
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Surplus points are cut from the end: of 70000, the first 65536 stay.
    const std::size_t n = std::min(positions.size(), static_cast<std::size_t>(kMaxPositions));
    positions_.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(n));
}

float LineRenderer::WidthAt(float t) const {
    // Widths 1 and 3 with multiplier 2 give 4 at t = 0.5.
    return Mathf::Lerp(startWidth_, endWidth_, t) * widthMultiplier_;
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor_, endColor_, t);
}

}  // namespace sk

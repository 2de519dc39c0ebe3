#pragma once

#include <span>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/media/Renderer.h"

namespace sk {

// A polyline through positions (world or local space) with widths and
// colours blended from start to end. Positions beyond the count are ignored.
class LineRenderer : public Renderer {
public:
    static constexpr int kMaxPositions = 65536;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New positions are zero; clamped to [0, kMaxPositions].
    void SetPositionCount(int count);
    // An index out of range is ignored (read: zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Sets the count to the span's size.
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
    // Width and colour along the line, t from 0 (start) to 1 (end).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& color) { endColor_ = color; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

private:
    std::vector<Vector3> positions_{Vector3::zero, Vector3(0.0f, 0.0f, 1.0f)};
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace sk

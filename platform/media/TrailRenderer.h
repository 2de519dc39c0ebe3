#pragma once

#include <deque>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/media/Renderer.h"

namespace sk {

// A trail left behind a moving object: while emitting, the object's position
// is sampled each frame once it has moved minVertexDistance, and points older
// than `time` seconds fade out (are dropped).
class TrailRenderer : public Renderer {
public:
    static constexpr int kMaxPoints = 4096;

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);
    ~TrailRenderer() override;

    float time() const { return time_; }
    void SetTime(float seconds);
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance);
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& color) { endColor_ = color; }
    // Destroys the object once the trail has no points left (after it had some).
    bool autodestruct() const { return autodestruct_; }
    void SetAutodestruct(bool on) { autodestruct_ = on; }

    // Removes every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; out of range reads zero.
    Vector3 GetPosition(int index) const;
    void AddPosition(const Vector3& position);

    // Ages and samples by `dt` seconds (the world calls it each frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    void Register(bool on);

    float time_ = 5.0f;
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    bool autodestruct_ = false;
    bool hadPoints_ = false;
    std::deque<Point> points_;
    bool registered_ = false;
};

}  // namespace sk

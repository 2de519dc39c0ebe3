/*
 * Records where a moving object has been as a queue of aged points. OnEnable and OnDisable list
 * and unlist the trail with its world's MediaSystem; Advance() ages the points, drops old ones,
 * samples the position and checks for autodestruct last. Points are added at the back with age 0
 * and all age alike, so the front is the oldest and dropping can stop at the first one still young
 * enough.
 */
#include "platform/media/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/media/MediaSystem.h"

namespace sk {

// A copy starts with no points, unlisted and with hadPoints_ false, so it can't autodestruct
// before it has had a trail of its own.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time_(other.time_),
      emitting_(other.emitting_),
      minVertexDistance_(other.minVertexDistance_),
      startWidth_(other.startWidth_),
      endWidth_(other.endWidth_),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      autodestruct_(other.autodestruct_) {}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Register(bool on) {
    MediaSystem::Of(world()).SetListed(*this, registered_, on);
}

void TrailRenderer::SetTime(float seconds) {
    time_ = std::max(0.0f, seconds);
}

void TrailRenderer::SetMinVertexDistance(float distance) {
    minVertexDistance_ = std::max(0.0f, distance);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return Vector3::zero;
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    if (points_.size() >= static_cast<std::size_t>(kMaxPoints))
        points_.pop_front();
    points_.push_back(Point{position, 0.0f});
    hadPoints_ = true;
}

void TrailRenderer::Advance(float dt) {
    if (dt > 0.0f) {
        for (Point& p : points_)
            p.age += dt;
        while (!points_.empty() && points_.front().age > time_)
            points_.pop_front();
    }
    if (emitting_) {
        const Vector3 now = transform().position();
        // An empty trail takes a point at any distance, so while emitting it is never empty at the
        // check below: autodestruct waits until emission is off.
        if (points_.empty() ||
            Vector3::Distance(points_.back().position, now) >= minVertexDistance_) {
            AddPosition(now);
        }
    }
    if (autodestruct_ && hadPoints_ && points_.empty())
        Object::Destroy(gameObject());
}

void TrailRenderer::OnEnable() {
    Register(true);
}

void TrailRenderer::OnDisable() {
    Register(false);
}

void TrailRenderer::OnDestroy() {
    Register(false);
}

}  // namespace sk

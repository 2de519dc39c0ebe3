/*
 * Walks an object along the corners planned by NavMeshWorld. SetDestination stores a path, and
 * Update then moves the transform along it each frame. They share corner_, the index of the corner
 * walked towards: once it reaches the corner count the walk is over, though the path is still
 * held.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshWorld.h"

namespace sk {

bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    NavMeshPath path;
    if (!world().Service<NavMeshWorld>().CalculatePath(transform().position(), target, path)) {
        path_.ClearCorners();
        path_.status = NavMeshPathStatus::PathInvalid;
        // Corner 0 is the path's own start, so walking begins at index 1.
        corner_ = 1;
        return false;
    }
    path_ = std::move(path);
    corner_ = 1;
    return true;
}

// The stopped flag is left alone, so a stopped agent still needs Resume after a new path.
void NavMeshAgent::ResetPath() {
    path_.ClearCorners();
    corner_ = 1;
    velocity_ = Vector3::zero;
}

float NavMeshAgent::remainingDistance() const {
    if (path_.corners.empty())
        return 0.0f;
    if (corner_ >= path_.corners.size()) {
        return (path_.corners.back() - transform().position()).magnitude();
    }
    float total = (path_.corners[corner_] - transform().position()).magnitude();
    for (std::size_t i = corner_ + 1; i < path_.corners.size(); ++i) {
        total += (path_.corners[i] - path_.corners[i - 1]).magnitude();
    }
    return total;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (corner_ < path_.corners.size())
        return path_.corners[corner_];
    return transform().position();
}

bool NavMeshAgent::isOnNavMesh() const {
    auto& nav = world().Service<NavMeshWorld>();
    NavMeshHit hit;
    // With the default height of 2 the reach is 1, so a pivot 1.5 above the floor counts as off
    // the mesh.
    return nav.SamplePosition(transform().position(), hit, nav.settings().agentHeight * 0.5f);
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto& nav = world().Service<NavMeshWorld>();
    NavMeshHit hit;
    if (!nav.SamplePosition(position, hit, std::max(1.0f, nav.settings().agentHeight)))
        return false;
    transform().SetPosition(hit.position);
    ResetPath();
    return true;
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f)
        return;
    if (path_.corners.empty() || stopped_) {
        velocity_ = Vector3::zero;
        return;
    }
    const Vector3 start = transform().position();
    const float left = remainingDistance() - stoppingDistance_;
    if (left <= 1e-4f) {
        velocity_ = Vector3::zero;
        // Marks the path as walked, so nextPosition returns the agent's own position.
        corner_ = std::max(corner_, path_.corners.size());
        return;
    }
    // Accelerate towards the cruising speed, braking in time to stop.
    const float brakeSpeed = std::sqrt(2.0f * std::max(acceleration_, 1e-3f) * left);
    // At acceleration 8 with 0.5 left, brakeSpeed is sqrt(8), about 2.83, which undercuts the
    // default speed of 3.5.
    const float wanted = std::min(speed_, brakeSpeed);
    float current = velocity_.magnitude();
    current = current < wanted ? std::min(wanted, current + acceleration_ * dt)
                               : std::max(wanted, current - acceleration_ * dt);
    float step = std::min(current * dt, left);
    Vector3 pos = start;
    // One frame may pass several corners: a step of 0.5 with the corner 0.2 away leaves 0.3 for
    // the next leg. In the else branch d exceeds a positive step, so the division is never by
    // zero.
    while (step > 0.0f && corner_ < path_.corners.size()) {
        const Vector3 to = path_.corners[corner_];
        const float d = (to - pos).magnitude();
        if (d <= step) {
            pos = to;
            step -= d;
            ++corner_;
        } else {
            pos = pos + (to - pos) * (step / d);
            step = 0.0f;
        }
    }
    transform().SetPosition(pos);
    // Taken from the ground really covered, this is also the speed the next frame accelerates
    // from.
    velocity_ = (pos - start) / dt;
    Vector3 flat{velocity_.x, 0.0f, velocity_.z};
    if (updateRotation_ && flat.sqrMagnitude() > 1e-8f) {
        const Quaternion target = Quaternion::LookRotation(flat.normalized());
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), target, angularSpeed_ * dt));
    }
}

}  // namespace sk

#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/nav/NavMeshTypes.h"

namespace sk {

// Walks its object along paths on the world's navigation mesh, once per frame:
// accelerates up to `speed`, turns towards where it goes at `angularSpeed`
// degrees per second and stops within `stoppingDistance` of the destination.
class NavMeshAgent : public MonoBehaviour {
public:
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    // Plans a path to the mesh point nearest `target`; false when there is no
    // path (the agent or the target is off the mesh).
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    void ResetPath();
    bool hasPath() const { return !path_.corners.empty(); }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    const NavMeshPath& path() const { return path_; }
    // Distance left along the path (0 without one).
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    Vector3 nextPosition() const;
    // The agent stands on the mesh (within half its height).
    bool isOnNavMesh() const;
    // Moves to the mesh point nearest `position` (false when none is near),
    // dropping the current path.
    bool Warp(Vector3 position);

    void Update() override;

private:
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
    bool stopped_ = false;
    Vector3 destination_;
    Vector3 velocity_;
    NavMeshPath path_;
    std::size_t corner_ = 1;  // the corner walked towards
};

}  // namespace sk

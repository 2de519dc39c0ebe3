/*
 * Moves a zombie in one of two ways, settled in Awake: with an agent on the navigation mesh, or
 * straight at the target with a character controller. Awake removes the components of the other
 * way, and Start puts the zombie on the mesh or quiets its rigid body. The target comes from the
 * base class's repeating choice, which Start must set going through BotController::Start.
 */
#include "vehicles/bots/InvZombie.h"

#include <string>

#include "match/rooms/ArenaScript.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

void InvZombie::Awake() {
    BotController::Awake();
    // Without an arena the field keeps its value, which is true by default.
    if (const ArenaScript* arena = ArenaScript::instance.Get().Get())
        useNavMesh = arena->isNavMeshArena;
    if (useNavMesh) {
        if (CharacterController* controller = GetComponent<CharacterController>())
            Object::DestroyImmediate(controller);
        if (Rigidbody* body = GetComponent<Rigidbody>())
            Object::DestroyImmediate(body);
        charController = nullptr;
        if (NavMeshAgent* a = agent.Get(); a != nullptr && !IsMine())
            a->SetEnabled(false);
        return;
    }
    if (NavMeshAgent* a = GetComponent<NavMeshAgent>())
        Object::DestroyImmediate(a);
    agent = nullptr;
    charController = GetComponent<CharacterController>();
    if (CharacterController* controller = charController.Get())
        controller->SetEnabled(IsMine());
}

void InvZombie::Start() {
    BotController::Start();
    if (!useNavMesh) {
        if (Rigidbody* body = GetComponent<Rigidbody>()) {
            // Physics must not push or drop the body while the controller or the stream moves it.
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
        }
        return;
    }
    if (!IsMine())
        return;
    const Vector3 at = transform().position();
    NavMeshHit hit;
    NavMeshAgent* a = agent.Get();
    if (NavMesh::SamplePosition(at, hit, kMeshSearchRadius, NavMesh::AllAreas) && a != nullptr) {
        // Snaps to the mesh point found within 3 m, so that the agent can find paths.
        a->Warp(hit.position);
        return;
    }
    world().log().Error(Format::String(kFarFromMeshLine, at));
}

void InvZombie::Update() {
    if (!IsMine())
        return;
    UpdateAttackState();
    if (!useNavMesh)
        ChaseDirectly();
}

void InvZombie::ChaseDirectly() {
    const CharacterMotor* target = targetPlayer.Get();
    if (target == nullptr || hp <= 0.0f)
        return;
    Transform& t = transform();
    const Vector3 targetAt = target->transform().position();
    if (!isAttacking) {
        const Vector3 u = (targetAt - t.position()).normalized();
        // The direction includes height, so a target 3 m along x and 4 m up gives u.x = 0.6 and
        // 2.4 m/s instead of 4.
        moveVelocity = Vector3(u.x * kChaseSpeed, -1.0f, u.z * kChaseSpeed);
        if (CharacterController* controller = charController.Get();
            controller != nullptr && controller->isActiveAndEnabled())
            controller->SimpleMove(moveVelocity);
    }
    t.LookAt(targetAt);
    Vector3 euler = t.eulerAngles();
    // Keeps only the turn about the vertical, so the zombie does not tilt towards a higher or
    // lower target.
    t.SetEulerAngles({0.0f, euler.y, 0.0f});
}

void InvZombie::SetMoverEnabled(bool enabled) {
    BotController::SetMoverEnabled(enabled);
    if (CharacterController* controller = charController.Get())
        controller->SetEnabled(enabled);
}

}  // namespace sk

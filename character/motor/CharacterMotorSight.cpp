// The owner's line-of-sight pass that tells whose name tag may show, and the
// blob shadow under the feet.
#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sk {

void CharacterMotor::UpdateLineOfSight() {
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    const float now = Time::time();
    const bool teamFight = *MultiplayerController::gameType == GameMode::TeamFight;
    const Vector3 from = transform().position();
    for (const Handle<CharacterMotor>& entry : controller->Players) {
        CharacterMotor* other = entry.Get();
        if (other == nullptr)
            break;
        // A team mate's tag always shows in a team fight.
        if (teamFight && controller->IsOurTeam(other->myTeam)) {
            other->lastAtGunPointTime = now;
            continue;
        }
        Vector3 direction = other->transform().position() - from;
        direction = direction.sqrMagnitude() > 0.0f ? direction.normalized() : Vector3::zero;
        RaycastHit hit;
        if (!Physics::Raycast(from + Vector3::up, direction, hit, kSightDistance) || !hit.collider)
            continue;
        // Whoever the ray meets first is in sight, not always the one aimed at.
        if (CharacterMotor* seen = hit.collider->GetComponentInParent<CharacterMotor>())
            seen->lastAtGunPointTime = now;
    }
}

void CharacterMotor::UpdateBlobShadow() {
    GameObject* shadow = shadowPlane.Get();
    if (shadow == nullptr || isPaused)
        return;
    const Vector3 at = transform().position();
    RaycastHit hit;
    if (!Physics::Linecast(at + Vector3::up * 0.1f, at + Vector3::down * kShadowDepth, hit,
                           shadowPlaneLayers.value, QueryTriggerInteraction::Ignore)) {
        shadow->SetActive(false);
        return;
    }
    shadow->SetActive(true);
    Transform& plane = shadow->transform();
    plane.SetPosition(hit.point + hit.normal * 0.02f);
    // The stand-in shadow is a flat box: its up axis faces away from the ground.
    plane.SetRotation(Quaternion::FromToRotation(Vector3::up, hit.normal));
}

}  // namespace sk

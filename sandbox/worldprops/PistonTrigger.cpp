/*
 * Slides a piston head between two points on the clients in the room after one of them presses the
 * button. RequestToggle sends the RPC, RPC_TogglePiston checks the way and picks the bodies to
 * carry, and MoveRoutine moves head and bodies together in fixed steps. `extended` records the end
 * last headed for, and `moving` bars a new toggle until the routine ends. The trigger callbacks
 * set and clear the piston as the window's target.
 */
#include "sandbox/worldprops/PistonTrigger.h"

#include <algorithm>

#include "hud/window/GameWindow.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/worldprops/LocalPlayerZone.h"

namespace sk {

namespace {

constexpr float kTiny = 0.00001f;

// The range is checked before the shift, because shifting a 32-bit int by a negative count or by
// 32 and more is undefined. Layer 3 matches a mask of 8.
bool OnLayer(int mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// A body's view (on it or a parent) that another client controls.
bool OwnedElsewhere(const Rigidbody& body) {
    const NetworkView* view = body.gameObject().GetComponentInParent<NetworkView>();
    return view != nullptr && !view->IsMine();
}

}  // namespace

const RpcTable& PistonTrigger::Rpcs() {
    static const RpcTable table{{
        // Anyone standing next to it presses the button.
        Rpc("RPC_TogglePiston", &PistonTrigger::RPC_TogglePiston, RpcSender::Anyone),
    }};
    return table;
}

void PistonTrigger::OnEnable() {
    // Only the first enable puts the head at its start point; a later one leaves an extended
    // piston out, in step with `extended`.
    if (firstEnableDone_)
        return;
    firstEnableDone_ = true;
    if (Transform* head = piston.Get(); head != nullptr && startPoint)
        head->SetPosition(startPoint->position());
}

void PistonTrigger::OnDisable() {
    ClearWindowTarget();
}

void PistonTrigger::OnDestroy() {
    ClearWindowTarget();
}

void PistonTrigger::ClearWindowTarget() {
    if (GameWindow* window = GameWindow::Get())
        window->ClearPistonTarget(*this);
}

void PistonTrigger::OnTriggerEnter(Collider& other) {
    if (!IsLocalPlayerCollider(other))
        return;
    if (GameWindow* window = GameWindow::Get())
        window->SetPistonTarget(*this);
}

void PistonTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        ClearWindowTarget();
}

void PistonTrigger::RequestToggle() {
    // Saves a useless message; each receiver still checks its own `moving` when the call arrives.
    if (moving)
        return;
    if (NetworkView* view = networkView())
        view->RPC("RPC_TogglePiston", RpcTarget::All);
}

Vector3 PistonTrigger::StrokeDirection() const {
    if (!startPoint || !endPoint)
        return Vector3::zero;
    const Vector3 stroke = endPoint->position() - startPoint->position();
    const float length = stroke.magnitude();
    // Points that coincide give zero, which avoids dividing by a length near 0. Points 4 apart
    // along x give (1, 0, 0).
    return length < kTiny ? Vector3::zero : stroke / length;
}

Vector3 PistonTrigger::BoxHalfExtents() const {
    // Callers must have checked that `piston` is set. A head of scale 1 gives a box 0.9 wide, a
    // little narrower than a unit cube, so bodies flush with its sides are not caught.
    return piston->lossyScale() * kBoxScale;
}

void PistonTrigger::RPC_TogglePiston() {
    if (moving || !piston || !startPoint || !endPoint)
        return;
    const Vector3 direction = StrokeDirection();
    if (extended) {
        std::vector<Handle<Rigidbody>> bodies;
        // Looked for before the head moves, while the body is still at its face. Without isSticky
        // the list stays empty and the head goes back alone.
        if (isSticky)
            bodies = CollectStuckBody(direction);
        PlaySound(retractSound);
        if (ParticleSystem* steam = steamParticles.Get())
            steam->Play();
        StartCoroutine(MoveRoutine(startPoint->position(), std::move(bodies)));
        extended = false;
        return;
    }
    std::vector<Handle<Rigidbody>> pushed;
    if (!CanExtend(direction, pushed)) {
        Debug::Log(kJammedLine);
        return;
    }
    PlaySound(extendSound);
    if (ParticleSystem* steam = steamParticles.Get())
        steam->Play();
    StartCoroutine(MoveRoutine(endPoint->position(), std::move(pushed)));
    extended = true;
}

// Follows the chain body by body with box casts. Nothing ahead means the way is free; an immovable
// layer or a collider without a rigidbody blocks it. With a limit of 12, twelve bodies pass if
// nothing follows the twelfth, and a thirteenth fails. On false, `pushed` may hold part of the
// chain.
bool PistonTrigger::CanExtend(Vector3 direction, std::vector<Handle<Rigidbody>>& pushed) const {
    pushed.clear();
    if (!piston)
        return false;
    const Vector3 halfExtents = BoxHalfExtents();
    const Quaternion orientation = piston->rotation();
    Vector3 origin = piston->position();
    while (static_cast<int>(pushed.size()) <= maxPushLimit) {
        RaycastHit hit;
        // Each cast starts inside the body found last, so that one is not hit again.
        if (!Physics::BoxCast(origin, halfExtents, direction, hit, orientation, pushCheckDistance,
                              pushLayers | immovableLayers, QueryTriggerInteraction::Ignore))
            return true;
        const Collider* collider = hit.collider.Get();
        if (collider == nullptr)
            return true;
        if (OnLayer(immovableLayers, collider->gameObject().layer()))
            return false;
        Rigidbody* body = collider->attachedRigidbody();
        if (body == nullptr)
            return false;
        // Without this, a body with several colliders could be counted again on each cast until
        // the limit was reached.
        const bool known = std::any_of(pushed.begin(), pushed.end(),
                                       [&](const Handle<Rigidbody>& h) { return h.Get() == body; });
        if (known)
            return true;
        pushed.emplace_back(body);
        origin = collider->transform().position();
        if (static_cast<int>(pushed.size()) > maxPushLimit)
            return false;
    }
    return false;
}

std::vector<Handle<Rigidbody>> PistonTrigger::CollectStuckBody(Vector3 direction) const {
    std::vector<Handle<Rigidbody>> bodies;
    if (!piston)
        return bodies;
    RaycastHit hit;
    // A single cast, so at most one body is pulled back. immovableLayers is not in this mask, as
    // nothing has to be blocked on the way in.
    if (!Physics::BoxCast(piston->position(), BoxHalfExtents(), direction, hit, piston->rotation(),
                          pushCheckDistance, pushLayers, QueryTriggerInteraction::Ignore))
        return bodies;
    if (const Collider* collider = hit.collider.Get()) {
        if (Rigidbody* body = collider->attachedRigidbody())
            bodies.emplace_back(body);
    }
    return bodies;
}

// Takes the list by value so that the coroutine owns it while suspended. Its handles are looked up
// on each step, which lets a body vanish during the move.
Routine PistonTrigger::MoveRoutine(Vector3 target, std::vector<Handle<Rigidbody>> bodies) {
    moving = true;
    while (true) {
        Transform* head = piston.Get();
        if (head == nullptr)
            break;
        if (Vector3::Distance(head->position(), target) <= kArrivedDistance) {
            // Closes the last 0.001 so that the head rests exactly on the point.
            head->SetPosition(target);
            break;
        }
        const Vector3 before = head->position();
        head->SetPosition(Vector3::MoveTowards(before, target, speed * Time::fixedDeltaTime()));
        // Measured after the move, since MoveTowards shortens the last step. Speed 8 with a 0.02 s
        // tick gives 0.16, but with 0.05 left the bodies also move just 0.05.
        const Vector3 step = head->position() - before;
        for (const Handle<Rigidbody>& handle : bodies) {
            Rigidbody* body = handle.Get();
            // Bodies of other clients are moved by their owners.
            if (body == nullptr || OwnedElsewhere(*body))
                continue;
            body->MovePosition(body->position() + step);
        }
        co_await WaitForFixedUpdate{};
    }
    // Both ways out of the loop lead here, arrival and a lost head, so the flag does not stay set.
    moving = false;
}

void PistonTrigger::PlaySound(const AudioClip& clip) {
    if (AudioSource* source = audioSource.Get(); source != nullptr && clip)
        source->PlayOneShot(clip);
}

}  // namespace sk

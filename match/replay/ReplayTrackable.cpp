/*
 * Records a live object's pose and plays it back on a stripped copy. Enabling registers the object
 * with the manager and disabling unregisters it, which also happens when CreateGhost and
 * RemoveGhost switch the live object off and on. A recording serves one playback here, since
 * RemoveGhost clears the frames and CreateGhost does nothing without them.
 */
#include "match/replay/ReplayTrackable.h"

#include "match/replay/ReplayFrames.h"
#include "match/replay/ReplayManager.h"
#include "platform/engine/Transform.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/Renderer.h"
#include "vehicles/bots/InvZombie.h"

namespace sk {

void ReplayTrackable::Awake() {
    animator = gameObject().GetComponentInChildren<Animator>(true);
    zombie = GetComponent<InvZombie>();
}

void ReplayTrackable::OnEnable() {
    if (ReplayManager* manager = ReplayManager::Get())
        manager->RegisterTrackable(*this);
}

void ReplayTrackable::OnDisable() {
    if (ReplayManager* manager = ReplayManager::Get())
        manager->UnregisterTrackable(*this);
}

void ReplayTrackable::OnDestroy() {
    // Once this component is gone the manager can no longer reach it to call RemoveGhost, so the
    // ghost goes with it.
    if (GameObject* g = ghost.Get())
        Object::Destroy(g);
    ghost = nullptr;
}

bool ReplayTrackable::IsZombie() const {
    // The handle is tested too, because CaptureFrame reads hp through it.
    return type == EntityType::Zombie && zombie;
}

void ReplayTrackable::CaptureFrame(float time) {
    ObjectFrame frame;
    frame.time = time;
    frame.position = transform().position();
    frame.rotation = transform().rotation();
    frame.isActive = gameObject().activeSelf();
    if (IsZombie()) {
        frame.isDead = zombie->hp <= 0.0f;
        if (Animator* a = animator.Get(); a != nullptr && a->HasParameter("Speed"))
            frame.animSpeed = a->GetFloat("Speed");
    }
    frames.push_back(frame);
}

void ReplayTrackable::CreateGhost() {
    if (frames.empty())
        return;
    GameObject& live = gameObject();
    // Read before the deactivation, so the ghost can start in the state the live object had.
    wasActive_ = live.activeSelf();
    live.SetActive(false);
    // Copied while inactive, so none of the copy's scripts wake before they
    // are stripped.
    GameObject& copy = Object::Instantiate(live, frames.front().position, frames.front().rotation);
    copy.SetName(live.name() + kGhostSuffix);
    std::vector<Component*> strip;
    for (Component* c : copy.GetComponentsInChildren<Component>(true)) {
        if (dynamic_cast<Transform*>(c) || dynamic_cast<Renderer*>(c) ||
            dynamic_cast<MeshFilter*>(c) || dynamic_cast<Animator*>(c))
            continue;
        strip.push_back(c);
    }
    // Last first, so what a component leans on goes after it.
    for (auto it = strip.rbegin(); it != strip.rend(); ++it)
        Object::DestroyImmediate(*it);
    ghostAnimator = copy.GetComponentInChildren<Animator>(true);
    ghostDead_ = false;
    ghost = &copy;
    // Comes last, when only transforms, renderers, mesh filters and animators are left to wake.
    copy.SetActive(wasActive_);
}

void ReplayTrackable::ApplyPlayback(float time) {
    GameObject* g = ghost.Get();
    if (g == nullptr || frames.empty())
        return;
    const ReplayLookup at = LookupFrames(frames, time);
    const ObjectFrame& a = frames[at.a];
    const ObjectFrame& b = frames[at.b];
    g->transform().SetPositionAndRotation(Vector3::Lerp(a.position, b.position, at.c),
                                          Quaternion::Slerp(a.rotation, b.rotation, at.k));
    // A flag cannot be blended, so the earlier sample's holds until the next pair.
    g->SetActive(a.isActive);
    if (type != EntityType::Zombie)
        return;
    if (Animator* ga = ghostAnimator.Get()) {
        if (ga->HasParameter("Speed"))
            ga->SetFloat("Speed", a.animSpeed + (b.animSpeed - a.animSpeed) * at.c);
        // The bot animator has no death flag: its death state plays once.
        if (a.isDead && !ghostDead_) {
            // Later samples stay dead as well; without this latch each step would start the death
            // state afresh.
            ghostDead_ = true;
            ga->Play("Die");
        }
    }
}

void ReplayTrackable::RemoveGhost() {
    if (GameObject* g = ghost.Get())
        Object::Destroy(g);
    ghost = nullptr;
    ghostAnimator = nullptr;
    frames.clear();
    gameObject().SetActive(true);
}

}  // namespace sk

/*
 * Gives clips that carry no bone motion a visible pose. Awake records the rest pose of the bones
 * that the pose data names; LateUpdate then puts those bones back to rest and lays each layer's
 * sampled tracks over them. Clips are matched to poses by name, through CurrentClip and Find. The
 * pose data must be set before Awake, because the bones are collected only there.
 */
#include "character/animation/StandInPose.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/anim/AnimatorController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"

namespace sk {

Vector3 StandInClipPoses::Track::Sample(float time) const {
    if (keys.empty())
        return Vector3::zero;
    // With keys at 0 s (value 0) and 0.5 s (value 10), time 0.25 gives 5 and time 2 gives 10. The
    // search takes the first key at or after the time, so keys must be sorted.
    if (time <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return Vector3::Lerp(a.value, b.value, span > 0.0f ? (time - a.time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

const StandInClipPoses::Clip* StandInClipPoses::Find(std::string_view name) const {
    for (const Clip& clip : clips) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

void StandInPosePlayer::Awake() {
    if (!animator)
        animator = GetComponent<Animator>();
    CollectBones(transform());
}

void StandInPosePlayer::CollectBones(Transform& under) {
    if (!poses)
        return;
    std::set<std::string, std::less<>> moved;
    for (const StandInClipPoses::Clip& clip : poses->clips) {
        for (const StandInClipPoses::Track& track : clip.tracks)
            moved.insert(track.bone);
    }
    std::vector<Transform*> open{&under};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        const std::string& name = t->gameObject().name();
        // If several transforms share a name, the first one reached is kept and the others are
        // never posed.
        if (moved.count(name) > 0 && bones_.count(name) == 0)
            bones_.emplace(name,
                           Rest{Handle<Transform>(t), t->localPosition(), t->localRotation()});
        for (Transform* child : t->children())
            open.push_back(child);
    }
}

const AnimationClip* StandInPosePlayer::CurrentClip(int layer) const {
    const Animator* body = animator.Get();
    if (body == nullptr || !body->isInitialized())
        return nullptr;
    const auto& controller = body->runtimeAnimatorController();
    const AnimatorController* source = controller ? controller->stateMachineSource() : nullptr;
    // The layer is checked against the state machine before use, so an out-of-range number gives
    // nullptr.
    if (source == nullptr || layer < 0 || layer >= source->layerCount())
        return nullptr;
    const AnimatorStateInfo info = body->GetCurrentAnimatorStateInfo(layer);
    const AnimatorState* state = source->layer(layer).FindState(info.name);
    return state != nullptr ? &controller->ResolveClip(state->motion) : nullptr;
}

void StandInPosePlayer::LateUpdate() {
    const Animator* body = animator.Get();
    if (!poses || body == nullptr || !body->isActiveAndEnabled())
        return;
    // Everything returns to rest first; otherwise a bone that the current clips leave alone would
    // keep the pose of an earlier one.
    for (auto& [name, rest] : bones_) {
        if (Transform* bone = rest.bone.Get()) {
            bone->SetLocalPosition(rest.position);
            bone->SetLocalRotation(rest.rotation);
        }
    }
    for (int layer = 0; layer < body->layerCount(); ++layer) {
        // The base layer counts whatever its weight. Higher layers are on or off, not blended: a
        // weight of 0.3 applies the pose in full.
        if (layer > 0 && body->GetLayerWeight(layer) <= 0.0f)
            continue;
        const AnimationClip* clip = CurrentClip(layer);
        const StandInClipPoses::Clip* pose = clip != nullptr ? poses->Find(clip->name) : nullptr;
        if (pose == nullptr)
            continue;
        const float played = body->GetCurrentAnimatorStateInfo(layer).normalizedTime;
        // A looping clip keeps only the fraction, so 2.25 plays becomes 0.25, or 0.2 s of a 0.8 s
        // clip. Any other clip holds its last pose once past 1.
        const float share = clip->loop ? played - std::floor(played) : Mathf::Clamp01(played);
        const float time = share * clip->timingLength();
        for (const StandInClipPoses::Track& track : pose->tracks) {
            auto found = bones_.find(track.bone);
            Transform* bone = found != bones_.end() ? found->second.bone.Get() : nullptr;
            if (bone == nullptr)
                continue;
            const Vector3 value = track.Sample(time);
            // Positions are offsets from the rest pose, while rotations replace it. Neither adds
            // to a lower layer, so the last layer that moves a bone wins.
            if (track.position)
                bone->SetLocalPosition(found->second.position + value);
            else
                bone->SetLocalRotation(Quaternion::Euler(value));
        }
    }
}

}  // namespace sk

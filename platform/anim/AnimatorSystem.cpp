/*
 * Drives the animators and clip players of one world from a hook that runs Step in the AfterUpdate
 * phase. Components register through Add and leave through Remove, and the lists hold handles, so
 * an object destroyed while still listed reads as null.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/WorldClock.h"

namespace sk {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    // The hook captures this, so the destructor has to remove it, and the world must outlive this
    // object.
    hook_ = world_.AddHook(FramePhase::AfterUpdate, [this] { Step(); });
}

AnimatorSystem::~AnimatorSystem() {
    world_.RemoveHook(hook_);
}

void AnimatorSystem::Add(Animator& animator) {
    Handle<Animator> h(animator);
    if (std::find(animators_.begin(), animators_.end(), h) == animators_.end())
        animators_.push_back(std::move(h));
}

void AnimatorSystem::Remove(Animator& animator) {
    const Handle<Animator> h(animator);
    std::erase_if(animators_, [&](const Handle<Animator>& a) { return a == h || !a; });
}

void AnimatorSystem::Add(Animation& animation) {
    Handle<Animation> h(animation);
    if (std::find(animations_.begin(), animations_.end(), h) == animations_.end())
        animations_.push_back(std::move(h));
}

void AnimatorSystem::Remove(Animation& animation) {
    const Handle<Animation> h(animation);
    std::erase_if(animations_, [&](const Handle<Animation>& a) { return a == h || !a; });
}

void AnimatorSystem::Step() {
    const float scaled = world_.clock().deltaTime();
    const float unscaled = world_.clock().unscaledDeltaTime();
    // A snapshot: events may enable, disable or destroy animators.
    const std::vector<Handle<Animator>> snapshot = animators_;
    for (const Handle<Animator>& h : snapshot) {
        Animator* a = h.Get();
        if (a == nullptr || !a->isActiveAndEnabled())
            continue;
        a->Update(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    // Copied only after the animators have run, so a player registered by one of their events is
    // still advanced in this frame. Players take scaled time only.
    const std::vector<Handle<Animation>> players = animations_;
    for (const Handle<Animation>& h : players) {
        Animation* a = h.Get();
        if (a != nullptr && a->isActiveAndEnabled())
            a->Advance(scaled);
    }
    // Dead handles are swept after both loops, which skip them as null.
    std::erase_if(animators_, [](const Handle<Animator>& a) { return !a; });
    std::erase_if(animations_, [](const Handle<Animation>& a) { return !a; });
}

}  // namespace sk

/*
 * Times a walking character's steps and plays a clip for the ground below. Awake() finds the two
 * components and disables the object's controller if one is missing; Update() counts down while
 * the character is grounded and moving, and calls PlayStep(), which picks from the list
 * ClipsUnderFeet() returns.
 */
#include "character/footsteps/FootstepSurfaceController.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sk {

void FootstepSurfaceController::Awake() {
    // Going through 32 bits first keeps a negative id from being sign-extended: -1 seeds
    // 4294967295.
    picks_.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(GetInstanceID())));
    if (!characterController)
        characterController = GetComponent<CharacterController>();
    if (!footstepAudio)
        footstepAudio = GetComponent<AudioSource>();
    const char* missing = !characterController ? "CharacterController"
                          : !footstepAudio     ? "AudioSource"
                                               : nullptr;
    if (missing != nullptr) {
        Debug::LogError("[" + gameObject().name() + "] " + missing + " not found!");
        SetEnabled(false);
        return;
    }
    // The lower bound keeps a zero or negative interval from playing a step on every frame.
    stepInterval = std::max(stepInterval, 0.05f);
    rayDistance = std::max(rayDistance, 0.1f);
    minMoveSpeed = std::max(minMoveSpeed, 0.0f);
}

void FootstepSurfaceController::Update() {
    const CharacterController* controller = characterController.Get();
    const AudioSource* audio = footstepAudio.Get();
    if (controller == nullptr || audio == nullptr || !audio->enabled())
        return;
    const Vector3 velocity = controller->velocity();
    // Vertical speed is left out, so only movement along the ground counts as walking.
    const float horizontal = Vector3(velocity.x, 0.0f, velocity.z).magnitude();
    if (!controller->isGrounded() || horizontal < minMoveSpeed) {
        // The first step of the next walk is heard at once.
        stepTimer_ = 0.0f;
        return;
    }
    stepTimer_ -= Time::deltaTime();
    if (stepTimer_ <= 0.0f) {
        PlayStep();
        // Adding keeps the overshoot: a timer at -0.02 becomes 0.28, so the average pace does not
        // depend on the frame rate.
        stepTimer_ += stepInterval;
    }
}

const std::vector<FootstepClip>& FootstepSurfaceController::ClipsUnderFeet() {
    const Vector3 from = transform().position() + Vector3::up * kRayLift;
    // Lifting the start keeps it out of the ground, and with the default 2 m the ray reaches 1.8 m
    // below the feet.
    if (!Physics::Raycast(from, Vector3::down, lastHit_, rayDistance, ~Physics::IgnoreRaycastLayer,
                          QueryTriggerInteraction::Ignore) ||
        !lastHit_.collider)
        return defaultClips;
    const std::string& tag = lastHit_.collider->gameObject().tag();
    for (const SurfaceFootstep& surface : surfaces) {
        if (surface.surfaceTag.empty() || surface.surfaceTag != tag)
            continue;
        // The first entry with a matching tag decides, even when it has no clips and the defaults
        // are used.
        return surface.clips.empty() ? defaultClips : surface.clips;
    }
    return defaultClips;
}

void FootstepSurfaceController::PlayStep() {
    const std::vector<FootstepClip>& clips = ClipsUnderFeet();
    // As many random picks as there are entries; the first with a clip plays.
    const FootstepClip* chosen = nullptr;
    for (std::size_t tries = 0; tries < clips.size() && chosen == nullptr; ++tries) {
        const FootstepClip& pick =
            clips[static_cast<std::size_t>(picks_.Range(0, static_cast<int>(clips.size())))];
        if (pick.clip)
            chosen = &pick;
    }
    AudioSource* audio = footstepAudio.Get();
    if (chosen == nullptr || audio == nullptr || !audio->gameObject().activeInHierarchy())
        return;
    audio->SetPitch(chosen->pitch);
    audio->PlayOneShot(chosen->clip, chosen->volume);
    audio->SetPitch(1.0f);
}

}  // namespace sk

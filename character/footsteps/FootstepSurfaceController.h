#pragma once

#include <string>
#include <vector>

#include "platform/base/Rng.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

struct FootstepClip {
    AudioClip clip;
    float pitch = 1.0f;
    float volume = 1.0f;
};

// The steps heard on ground whose collider carries `surfaceTag`.
struct SurfaceFootstep {
    std::string surfaceTag;
    std::vector<FootstepClip> clips;
};

// Plays a step every `stepInterval` while the character walks on the ground,
// the clip chosen by the tag of the collider under its feet.
class FootstepSurfaceController : public MonoBehaviour {
public:
    // The ray starts this far above the feet.
    static constexpr float kRayLift = 0.2f;

    Handle<CharacterController> characterController;
    Handle<AudioSource> footstepAudio;
    float stepInterval = 0.3f;
    float rayDistance = 2.0f;
    float minMoveSpeed = 0.1f;
    std::vector<SurfaceFootstep> surfaces;
    std::vector<FootstepClip> defaultClips;

    void Awake() override;
    void Update() override;

    // One step now: the surface's clip (or a default one) on the audio source.
    void PlayStep();
    // The clips for the ground under the feet.
    const std::vector<FootstepClip>& ClipsUnderFeet();

private:
    float stepTimer_ = 0.0f;
    RaycastHit lastHit_;
    // Picks of its own: a step sound never shifts the world's random numbers
    // that the match's draws use.
    Rng picks_;
};

}  // namespace sk

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Vector3.h"

namespace sk {

class Animator;
class AnimatorController;
class AudioSource;
class CapsuleCollider;
class CharacterController;
class GameObject;
class Transform;

// The steps the bots' and the bodyguards' templates share: a humanoid
// stand-in on a character capsule, streamed to the other clients, with a
// body-part trigger that bullets hit.
class HumanoidBody {
public:
    static constexpr float kHeight = 1.8f;
    static constexpr float kRadius = 0.35f;

    // A child of `parent` named `name` at local `at`.
    static GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {});
    // A 3D sound child that waits to be played.
    static AudioSource& Sound(Transform& parent, const char* name);
    // The view and the transform stream the other clients' copies ease along.
    static void AddStream(GameObject& root);
    // The character capsule and the damage receiver.
    static CharacterController& AddCapsule(GameObject& root);
    // The "Body" child: the stand-in in `colour`, animated by `controller`.
    static Animator& AddModel(Transform& top, std::string_view colour,
                              std::shared_ptr<AnimatorController> controller);
    // The "Hitbox" child: bullets strike it, character capsules pass through.
    static CapsuleCollider& AddHitbox(Transform& top);

    // The clips of a melee animator, named `prefix` + "_idle", "_run", ...
    struct MeleeClips {
        const char* prefix;
        float idle;  // 0: no "Idle" state
        float run;
        float attack;
        float strike;  // seconds into the attack clip
    };
    // Bool "Attack"; states "Idle" (when it has a clip), "Run", "Attack" whose
    // strike fires "AttackEvent", "Die". Attack is entered from the states
    // before it and left for the first.
    static std::shared_ptr<AnimatorController> MeleeController(const std::string& name,
                                                               const MeleeClips& clips);
};

}  // namespace sk

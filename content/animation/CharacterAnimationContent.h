#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class AnimatorController;
class AnimatorOverrideController;
class GameObject;
struct StandInClipPoses;

// The character's animation as content: the animator controller
// (data/character_controller.json) and the stand-in clips' poses and clip
// sets (data/stand_in_clips.json), built into the program and read once.
class CharacterAnimationContent {
public:
    // Clip sets swapped in by the drawn weapon's kind.
    static constexpr const char* kMeleeClips = "melee";
    static constexpr const char* kLoopShootingClips = "loopShooting";
    // The bone whose pitch shows where the character looks.
    static constexpr const char* kTopBody = "Spine";

    // Shared and never changed once read; nullptr when the data is broken
    // (DataErrors says why).
    static std::shared_ptr<AnimatorController> Controller();
    static std::shared_ptr<const StandInClipPoses> Poses();
    // An override set of the controller by name, or nullptr.
    static std::shared_ptr<AnimatorOverrideController> ClipSet(std::string_view name);
    static const std::vector<std::string>& DataErrors();

    // Animates a character template: the animator, its events handler and
    // the stand-in poser on the body (the object holding the stand-in model),
    // the character animation on the root with the spine as its top body.
    static void AddTo(GameObject& root, GameObject& body);
};

}  // namespace sk

#pragma once

#include <string_view>
#include <vector>

#include "character/footsteps/FootstepSurfaceController.h"

namespace sk {

class GameObject;
class JetPack;
class Transform;

// What a character template carries besides its body and weapons: the
// jetpack on its back and the footsteps that follow the ground's surface.
class GearTemplates {
public:
    // The step clips heard on each ground tag of the map scenes.
    static std::vector<SurfaceFootstep> Surfaces();
    static std::vector<FootstepClip> DefaultClips();

    // A hidden pack with two nozzles on `back`, its flames, and the
    // component on the character's own object (its calls use that view).
    static JetPack& AddJetPack(GameObject& root, Transform& back);
    // The surface footsteps, with their own audio source under `root`.
    static FootstepSurfaceController& AddFootsteps(GameObject& root);
};

}  // namespace sk

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

// The poses of the stand-in clips: for each clip name, keyframed local
// rotations (Euler degrees) and positions of named bones. The animator's
// clips carry only timing and events; these give them a body.
struct StandInClipPoses {
    struct Key {
        float time = 0.0f;
        Vector3 value;
    };
    struct Track {
        std::string bone;
        bool position = false;  // else rotation
        std::vector<Key> keys;  // by time
        // Linear between keys, held before the first and after the last.
        Vector3 Sample(float time) const;
    };
    struct Clip {
        std::string name;
        std::vector<Track> tracks;
    };
    std::vector<Clip> clips;

    const Clip* Find(std::string_view name) const;
};

// Poses the bones under its object from the animator's states: every frame
// after the animation, each layer's current clip is sampled at the state's
// time, later layers over earlier ones; a bone no clip moves rests in the
// pose it had when the component woke.
class StandInPosePlayer : public MonoBehaviour {
public:
    Handle<Animator> animator;  // the one on this object when unset
    std::shared_ptr<const StandInClipPoses> poses;

    void Awake() override;
    void LateUpdate() override;

    // The clip the animator plays on `layer` now (after override sets), or nullptr.
    const AnimationClip* CurrentClip(int layer) const;

private:
    struct Rest {
        Handle<Transform> bone;
        Vector3 position;
        Quaternion rotation;
    };
    void CollectBones(Transform& under);

    std::map<std::string, Rest, std::less<>> bones_;
};

}  // namespace sk

#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Builds its world's navigation mesh from the static colliders of the level
// once the scene has started (while the scene is still being built its
// objects are not yet awake, so nothing would be walkable).
class NavMeshBaker : public MonoBehaviour {
public:
    void Start() override;
    bool built() const { return built_; }

private:
    bool built_ = false;
};

}  // namespace sk

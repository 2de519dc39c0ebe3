#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Kept for scenes that carry it: when enabled it takes a copy of its own
// mesh's vertices and moves every copied vertex to x = 10 + 5 x a random
// value from 0 to 1. The copy is never given back, so the mesh keeps its
// shape; the moved copy stays readable here.
class VertHandler : public MonoBehaviour {
public:
    void OnEnable() override;

    const std::vector<Vector3>& changedVertices() const { return changed_; }

private:
    std::vector<Vector3> changed_;
};

}  // namespace sk

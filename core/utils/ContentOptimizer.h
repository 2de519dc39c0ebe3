#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Drops content by device tier at start: on a weak device its object may be
// destroyed and every renderer below it loses its shadows.
class ContentOptimizer : public MonoBehaviour {
public:
    bool DestroyIfWeakDevice = false;
    bool DestroyIfStrongDevice = false;

    void Start() override;
};

}  // namespace sk

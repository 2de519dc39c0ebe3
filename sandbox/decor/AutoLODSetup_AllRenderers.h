#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Marks an object whose level-of-detail group the editor set up; it does
// nothing while the game runs.
class AutoLODSetup_AllRenderers : public MonoBehaviour {};

}  // namespace sk

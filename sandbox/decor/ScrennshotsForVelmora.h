#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A marker that scenes may carry; no behaviour.
class ScrennshotsForVelmora : public MonoBehaviour {};

}  // namespace sk

#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A marker script with no behaviour.
class TestScript : public MonoBehaviour {};

}  // namespace sk

#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A marker scene objects of the menu may carry; it does nothing.
class GamblingWheelScreen : public MonoBehaviour {};

}  // namespace sk

#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A marker for the build settings object; no behaviour.
class AppBuildSettings : public MonoBehaviour {};

}  // namespace sk

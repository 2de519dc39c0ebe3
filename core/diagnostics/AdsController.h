#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Placeholder for an advertising integration the game does not contain.
class AdsController : public MonoBehaviour {};

}  // namespace sk

#pragma once

#include "platform/engine/Behaviour.h"

namespace sk {

// Clips the widgets below it to its rectangle: pointers outside it pass
// through them (scroll views put one on their viewport).
class RectMask2D : public Behaviour {};

}  // namespace sk

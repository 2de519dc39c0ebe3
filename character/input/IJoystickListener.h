#pragma once

#include "platform/base/Vector2.h"

namespace sk {

// What an on-screen stick drives: the character on foot and the vehicles'
// input panels. The stick calls it every frame with its vector, each
// component in [-1, 1].
class IJoystickListener {
public:
    virtual void SetMoveInput(Vector2 input) = 0;

protected:
    ~IJoystickListener() = default;
};

}  // namespace sk

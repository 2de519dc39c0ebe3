#pragma once

#include <SDL_keycode.h>

#include "platform/device/InputState.h"

namespace sk::detail {

// The engine's key for an SDL key; KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace sk::detail

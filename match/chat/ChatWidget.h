#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Marks the chat's view in the HUD (its rows and write button); it holds no
// data and no behaviour.
class ChatWidget : public MonoBehaviour {};

}  // namespace sk

/*
 * Tells whether play goes through the room service or stays local.
 */
#pragma once

namespace sk {

enum class ConnectionMode {
    Online = 0,
    Offline = 1,
};

}  // namespace sk

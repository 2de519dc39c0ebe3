/*
 * Passes application pauses to the room client, which times how long the background lasts.
 */
#include "platform/roomclient/RoomCallbacks.h"

#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void RoomCallbacks::OnApplicationPause(bool paused) {
    world().Service<RoomClient>().SetInBackground(paused);
}

}  // namespace sk

#pragma once

#include "platform/roomclient/RoomCallbacks.h"

namespace sk {

// Hears every ownership change of the room and hands those of its vehicle's
// view to the vehicle, one by one as the service ordered them (a script
// cannot be both a room listener and a networked behaviour). The vehicle adds
// it to its object when it is created.
class VehicleOwnershipWatch : public RoomCallbacks {
public:
    void OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) override;
};

}  // namespace sk

/*
 * Compares main view ids to pick out the vehicle's own transfers; without a vehicle on the object,
 * or a view on the vehicle, the event is dropped.
 */
#include "vehicles/base/VehicleOwnershipWatch.h"

#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

void VehicleOwnershipWatch::OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) {
    (void)previousOwner;
    Vehicle* vehicle = GetComponent<Vehicle>();
    if (vehicle == nullptr)
        return;
    const NetworkView* own = vehicle->networkView();
    if (own != nullptr && own->mainViewId() == view.mainViewId())
        vehicle->OnOwnershipChanged();
}

}  // namespace sk

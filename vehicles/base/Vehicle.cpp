#include "vehicles/base/Vehicle.h"

#include "platform/engine/GameObject.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

const RpcTable& Vehicle::Rpcs() {
    // Whoever gets in takes the vehicle over; the seat calls come from the
    // client that controls it then.
    static const RpcTable table{
        OwnershipMode::Takeover,
        {
            Rpc("OnPlayerSitMeRPC", &Vehicle::OnPlayerSitMeRPC, RpcSender::Anyone),
            Rpc("OnPlayerLeaveMeRPC", &Vehicle::OnPlayerLeaveMeRPC, RpcSender::Anyone),
        }};
    return table;
}

Routine Vehicle::StartRoutine() {
    currentHp = maxHP;
    co_return;
}

bool Vehicle::IsSeatEmpty() const {
    const Transform* seat = PlayerPlacePivot.Get();
    return seat == nullptr || seat->childCount() == 0;
}

bool Vehicle::IsFreeToEnter() {
    isBusyByPlayer = !IsSeatEmpty();
    const InventoryObject* held = GetComponent<InventoryObject>();
    return IsAlive() && !isBusyByPlayer && (held == nullptr || !held->IsSelected());
}

void Vehicle::SitPlayer(CharacterMotor&) {}

void Vehicle::UnseatPlayer(CharacterMotor&) {}

void Vehicle::OnPlayerSitMeRPC(int) {}

Routine Vehicle::OnPlayerLeaveMeRPC() {
    co_return;
}

}  // namespace sk

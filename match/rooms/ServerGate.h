#pragma once

#include <functional>

#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Where the room controller asks whether the servers are closed for
// maintenance and whether the account is banned, per world. The moderation
// services plug in here (SetMaintenanceQuery / SetBanQuery and the status
// event) so that the room code does not depend on how they learn it. Without
// a query: servers open; banned when the signed-in session says so.
class ServerGate {
public:
    static bool IsMaintenance();
    static bool IsBanned();
    static void SetMaintenanceQuery(std::function<bool()> query);
    static void SetBanQuery(std::function<bool()> query);

    // Raised with the new value whenever the maintenance switch changes.
    static StaticEvent<bool> MaintenanceStatusChanged;

private:
    static WorldStatic<std::function<bool()>> maintenance_;
    static WorldStatic<std::function<bool()>> banned_;
};

}  // namespace sk

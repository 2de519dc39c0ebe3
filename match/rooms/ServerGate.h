#pragma once

#include <functional>

#include "platform/engine/WorldStatic.h"

namespace sk {

// Where the room controller asks whether the servers are closed for
// maintenance and whether the account is banned, per world: by default the
// maintenance switch (ServerMaintenance) and the ban flags (BanManager and
// the signed-in session); a query set here takes the place of the switch or
// adds to the flags (tests, tools).
class ServerGate {
public:
    static bool IsMaintenance();
    static bool IsBanned();
    static void SetMaintenanceQuery(std::function<bool()> query);
    static void SetBanQuery(std::function<bool()> query);

private:
    static WorldStatic<std::function<bool()>> maintenance_;
    static WorldStatic<std::function<bool()>> banned_;
};

}  // namespace sk

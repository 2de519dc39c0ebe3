#include "match/rooms/ServerGate.h"

#include "core/session/GameSession.h"

namespace sk {

StaticEvent<bool> ServerGate::MaintenanceStatusChanged;
WorldStatic<std::function<bool()>> ServerGate::maintenance_;
WorldStatic<std::function<bool()>> ServerGate::banned_;

bool ServerGate::IsMaintenance() {
    const auto& query = *maintenance_;
    return query && query();
}

bool ServerGate::IsBanned() {
    if (GameSession* session = GameSession::GetInstance(); session != nullptr && session->isBanned)
        return true;
    const auto& query = *banned_;
    return query && query();
}

void ServerGate::SetMaintenanceQuery(std::function<bool()> query) {
    *maintenance_ = std::move(query);
}

void ServerGate::SetBanQuery(std::function<bool()> query) {
    *banned_ = std::move(query);
}

}  // namespace sk

/*
 * Both answers are worked out afresh on every call from functions stored per world and from flags
 * on live objects, so nothing here is cached. A missing object counts as a no.
 */
#include "match/rooms/ServerGate.h"

#include "core/moderation/BanManager.h"
#include "core/moderation/ServerMaintenance.h"
#include "core/session/GameSession.h"

namespace sk {

WorldStatic<std::function<bool()>> ServerGate::maintenance_;
WorldStatic<std::function<bool()>> ServerGate::banned_;

bool ServerGate::IsMaintenance() {
    // A stored query decides alone: one that returns false reports open servers even while the
    // switch is on.
    if (const auto& query = *maintenance_)
        return query();
    const ServerMaintenance* maintenance = ServerMaintenance::GetInstance();
    return maintenance != nullptr && maintenance->IsMaintenance;
}

bool ServerGate::IsBanned() {
    if (GameSession* session = GameSession::GetInstance(); session != nullptr && session->isBanned)
        return true;
    if (const BanManager* bans = BanManager::Instance(); bans != nullptr && bans->isBanned)
        return true;
    // An empty function means no query, so SetBanQuery({}) leaves just the two flags.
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

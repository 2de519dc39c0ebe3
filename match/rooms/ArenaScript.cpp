/*
 * Gathers the arena's spawn points once in Awake and afterwards serves random picks from them. The
 * getters return references, so each has a chain of fallbacks that ends at the arena's own
 * transform and cannot come back empty. Sandbox rules are read from the room's properties at Start
 * and again whenever MultiplayerController reports a property change; IsInventoryCategoryAllowed
 * answers from the stored result.
 */
#include "match/rooms/ArenaScript.h"

#include <algorithm>

#include "match/rooms/GameConfigData.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Rng.h"
#include "platform/engine/Debug.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<ArenaScript>> ArenaScript::instance;

namespace {

const Value* Find(const ValueTable& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

ArenaScript::Points ArenaScript::CollectPoints(const Handle<Transform>& container) {
    Transform* root = container.Get();
    // An unset container gives nullopt and a childless one an empty list; PickFrom treats both as
    // having no point.
    if (root == nullptr)
        return std::nullopt;
    std::vector<Handle<Transform>> points;
    const int count = root->childCount();
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(root->GetChild(i));
    return points;
}

void ArenaScript::Awake() {
    *instance = this;
    // The lists are snapshots: children added to a container after Awake are not picked up.
    RespawnPoints = CollectPoints(RespawnPointsContainer);
    TeanARespawnPoints = CollectPoints(TeamAPointsContainer);
    TeanBRespawnPoints = CollectPoints(TeamBPointsContainer);
    BattleRoyalePvPLobbyPoints = CollectPoints(BattleRoyalePvPLobbyPointsContainer);
    BattleRoyaleTeamALobbyPoints = CollectPoints(BattleRoyaleTeamALobbyPointsContainer);
    BattleRoyaleTeamBLobbyPoints = CollectPoints(BattleRoyaleTeamBLobbyPointsContainer);
    ZombieSpawnPoints = CollectPoints(ZombieRespawnPointsContainer);
    DuelTeamARespawnPoints = CollectPoints(DuelTeamAPointsContainer);
    DuelTeamBRespawnPoints = CollectPoints(DuelTeamBPointsContainer);
}

void ArenaScript::Start() {
    ApplyRoomSandboxRules();
}

void ArenaScript::OnDestroy() {
    // Another arena may have registered itself in Awake before this one is destroyed; its entry
    // must stay.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

Transform* ArenaScript::PickFrom(const Points& points) {
    if (!points || points->empty())
        return nullptr;
    const int n = static_cast<int>(points->size());
    // The index relies on Range leaving out its upper bound: with 3 points it is 0, 1 or 2. If the
    // drawn handle yields nullptr, no second draw is made and the caller moves on to its fallback.
    Transform* chosen = (*points)[static_cast<std::size_t>(world().random().Range(0, n))].Get();
    return chosen;
}

Transform& ArenaScript::GetHiddenPoint() {
    if (Transform* hidden = HiddenPoint.Get())
        return *hidden;
    return transform();
}

Transform& ArenaScript::GetRandomSpawnPoint() {
    if (Transform* point = PickFrom(RespawnPoints))
        return *point;
    return GetHiddenPoint();
}

Transform& ArenaScript::GetTeamSpawnPoint(TeamID team) {
    // Duel points count only in Duels mode with a match configuration present. TeamA in a duel
    // tries the duel list, then its normal team list, then the common points, then the hidden
    // point. Teams other than TeamA and TeamB start at the common points.
    const bool duels =
        *MultiplayerController::gameType == GameMode::Duels && GameConfigData::Current() != nullptr;
    if (team == TeamID::TeamA || team == TeamID::TeamB) {
        const bool a = team == TeamID::TeamA;
        if (duels) {
            if (Transform* p = PickFrom(a ? DuelTeamARespawnPoints : DuelTeamBRespawnPoints))
                return *p;
        }
        if (Transform* p = PickFrom(a ? TeanARespawnPoints : TeanBRespawnPoints))
            return *p;
    }
    return GetRandomSpawnPoint();
}

Transform& ArenaScript::GetBattleRoyaleLobbyPoint() {
    if (Transform* p = PickFrom(BattleRoyalePvPLobbyPoints))
        return *p;
    return GetRandomSpawnPoint();
}

Transform& ArenaScript::GetBattleRoyaleTeamLobbyPoint(TeamID team) {
    if (team == TeamID::TeamA || team == TeamID::TeamB) {
        const bool a = team == TeamID::TeamA;
        if (Transform* p =
                PickFrom(a ? BattleRoyaleTeamALobbyPoints : BattleRoyaleTeamBLobbyPoints))
            return *p;
    }
    return GetRandomSpawnPoint();
}

void ArenaScript::ApplyRoomSandboxRules() {
    RoomClient* rooms = RoomClient::Current();
    if (rooms == nullptr || !rooms->InRoom())
        return;
    ApplySandboxRules(rooms->CurrentRoom()->properties);
}

void ArenaScript::ApplySandboxRules(const ValueTable& properties) {
    auto readBool = [&](std::string_view key, bool fallback) {
        const Value* v = Find(properties, key);
        if (v == nullptr)
            return fallback;
        if (const bool* b = v->AsBool())
            return *b;
        Debug::LogWarning(std::string("Room property '") + std::string(key) +
                          "' is not a bool; default kept");
        return fallback;
    };
    // Unlike readBool, which falls back to a fixed default, this leaves the target alone when the
    // key is absent or unusable, so an earlier count stays in force. 0 and 1000000 are accepted,
    // -1 and 1000001 are not.
    auto readInt = [&](std::string_view key, int& target) {
        const Value* v = Find(properties, key);
        if (v == nullptr)
            return;
        if (auto n = v->ToInteger(); n && *n >= 0 && *n <= 1000000) {
            target = static_cast<int>(*n);
            return;
        }
        Debug::LogWarning(std::string("Room property '") + std::string(key) +
                          "' is not a count; value kept");
    };
    inventorySpawnAllowed = readBool("inv_spawn_allowed", true);
    allInventoryCategoriesLocked = readBool("lock_all_inv_categories", false);
    readInt("maxInv", maxInvObjectsCount);
    readInt("maxVeh", maxVehiclesCount);
    // The lock outranks the category list, so 'cats' is not even read while it is on.
    if (allInventoryCategoriesLocked) {
        allowedInvCategories.clear();
        return;
    }
    if (const Value* cats = Find(properties, "cats")) {
        const ValueArray* list = cats->AsArray();
        if (list == nullptr) {
            Debug::LogWarning("Room property 'cats' is not a list; categories kept");
            return;
        }
        // Built aside and moved in at the end, so the new list replaces the old one whole. Bad
        // entries are dropped one by one without losing the rest.
        std::vector<InventoryCategoryType> allowed;
        for (const Value& entry : *list) {
            auto n = entry.ToInteger();
            if (!n || *n < 0 || *n >= kInventoryCategoryTypeCount) {
                Debug::LogWarning("Room property 'cats' holds an unknown category; skipped");
                continue;
            }
            allowed.push_back(static_cast<InventoryCategoryType>(*n));
        }
        allowedInvCategories = std::move(allowed);
    }
}

bool ArenaScript::IsInventoryCategoryAllowed(InventoryCategoryType category) const {
    if (allInventoryCategoriesLocked)
        return false;
    // An empty list means no restriction, which is why the lock needs its own flag, tested first.
    // inventorySpawnAllowed is a separate switch and is not considered here.
    if (allowedInvCategories.empty())
        return true;
    return std::find(allowedInvCategories.begin(), allowedInvCategories.end(), category) !=
           allowedInvCategories.end();
}

}  // namespace sk

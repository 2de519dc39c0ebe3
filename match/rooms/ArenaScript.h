#pragma once

#include <optional>
#include <vector>

#include "match/rooms/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/net/Value.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

// The arena of a map scene: collects the spawn points laid out in the scene
// (the direct children of each container, in child order) and holds the
// room's sandbox rules.
class ArenaScript : public MonoBehaviour {
public:
    using Points = std::optional<std::vector<Handle<Transform>>>;

    static WorldStatic<Handle<ArenaScript>> instance;

    // Set on the scene object.
    Handle<Transform> RespawnPointsContainer;
    Handle<Transform> TeamAPointsContainer;
    Handle<Transform> TeamBPointsContainer;
    Handle<Transform> ZombieRespawnPointsContainer;
    Handle<Transform> BonusPointsContainer;
    Handle<Transform> BattleRoyalePvPLobbyPointsContainer;
    Handle<Transform> BattleRoyaleTeamALobbyPointsContainer;
    Handle<Transform> BattleRoyaleTeamBLobbyPointsContainer;
    Handle<Transform> SandboxPointsContainer;
    Handle<Transform> DuelTeamAPointsContainer;
    Handle<Transform> DuelTeamBPointsContainer;
    Handle<Transform> HiddenPoint;
    bool isNavMeshArena = false;
    std::vector<InventoryCategoryType> allowedInvCategories;

    // Built when the component is created; absent when the container is not set.
    Points RespawnPoints;
    Points TeanARespawnPoints;
    Points TeanBRespawnPoints;
    Points BattleRoyalePvPLobbyPoints;
    Points BattleRoyaleTeamALobbyPoints;
    Points BattleRoyaleTeamBLobbyPoints;
    Points ZombieSpawnPoints;
    Points DuelTeamARespawnPoints;
    Points DuelTeamBRespawnPoints;

    int maxInvObjectsCount = 500;
    int maxVehiclesCount = 10;
    bool inventorySpawnAllowed = true;
    bool allInventoryCategoriesLocked = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Transform& GetRandomSpawnPoint();
    Transform& GetHiddenPoint();
    Transform& GetTeamSpawnPoint(TeamID team);
    Transform& GetBattleRoyaleLobbyPoint();
    Transform& GetBattleRoyaleTeamLobbyPoint(TeamID team);
    // Reads the room's sandbox keys; does nothing outside a room.
    void ApplyRoomSandboxRules();
    // Applies the sandbox keys of a property table (absent keys: defaults).
    void ApplySandboxRules(const ValueTable& properties);
    bool IsInventoryCategoryAllowed(InventoryCategoryType category) const;

    // The direct children of a container (absent when it is not set).
    static Points CollectPoints(const Handle<Transform>& container);

private:
    // A live random point of the array, or nullptr when there is none.
    Transform* PickFrom(const Points& points);
};

}  // namespace sk

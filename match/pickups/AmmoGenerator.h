#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class CharacterMotor;
class LootPickup;

// The pickups of a map: the master places a bonus (ammunition, a life heart,
// a smoke grenade or a molotov) on a free bonus point every `spawnPeriod`
// seconds and every client shows it at that point. Each bonus is taken once
// for everyone, with the master as arbiter: a client whose own character
// touches one asks the master ("BonusTakenR"), which grants the first asker
// whose character is alive and near it ("BonusGrantedR"); every client then
// removes it and the taker's character takes it. Broken loot crates drop
// their loot through it, taken the same way ("LootTakenR", "LootGrantedR",
// the drop named by the place it was dropped at). A request that a master
// left without answering is asked again of the next one. None of it runs in
// the battle-royale modes.
class AmmoGenerator : public Networked<AmmoGenerator> {
public:
    enum BonusType : int { kAmmo = 0, kLifeHeart = 1, kSmokeGrenade = 2, kMolotov = 3 };
    // The generator's scene view, the same in every map scene.
    static constexpr std::int32_t kViewId = 3;
    static constexpr float kSnapHeight = 500.0f;
    static constexpr float kLootLift = 0.5f;
    static constexpr float kLootStartScale = 0.1f;
    static constexpr float kLootGrowSeconds = 0.3f;
    // Positions farther from the origin are on no map.
    static constexpr float kMaxCoordinate = 10000.0f;
    // The master grants a bonus to a character whose copy stands this near
    // it (the touch, plus the way a copy trails its owner).
    static constexpr float kTakeRange = 4.0f;
    // Two loot drops this close together are one (the same call's place).
    static constexpr float kSameDrop = 0.01f;

    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& table);

    static WorldStatic<Handle<AmmoGenerator>> instance;
    static AmmoGenerator* Get() { return (*instance).Get(); }

    // ---- set on the scene object ----
    float spawnPeriod = 10.0f;
    Handle<GameObject> ammoBonus;
    Handle<GameObject> lifeHeartBonus;
    Handle<GameObject> smokeGrenadeBonus;
    Handle<GameObject> molotovBonus;
    std::vector<Handle<GameObject>> lootItems;
    // Where the room's first master places the loot crates, and their template.
    Handle<Transform> lootBoxPoints;
    std::string lootBoxTemplate;

    // Every transform under the arena's bonus container, the container first;
    // collected when the generator starts (or when a call needs them first).
    std::vector<Handle<Transform>> bonusPoints;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Straight down from 500 units above: the hit point, else the position.
    Vector3 SnapToGround(Vector3 position) const;
    // A random loot item at the position, for everyone (the crate's controller).
    void DropLootAt(Vector3 position);
    // The master's periodic draw.
    void PeriodicBonus();
    // The bonus type a uniform draw in [0, 1] gives.
    static int BonusTypeFor(float value);
    // The bonus lying on a point, or nullptr.
    GameObject* BonusAt(int pointIndex) const;
    int PointIndexOf(const Transform& point) const;
    // Our own character touched the bonus lying on `point`: the master is
    // asked for it.
    void RequestBonus(const Transform& point);
    // The loot item lying where it was dropped at `dropPosition`, or nullptr.
    LootPickup* LootAt(Vector3 dropPosition) const;
    // Our own character touched a loot item: the master is asked for it.
    void RequestLoot(const LootPickup& loot);
    // The master shows a newcomer the bonuses lying on the points.
    void SendBonusesTo(const Player& player);
    static bool ModeHasBonuses();

    // ---- remote calls ----
    void CreateBonus(int pointIndex, int bonusType);
    void OnBoomLootBoxR(std::uint8_t lootIndex, Vector3 position);
    // A player asks the master for the bonus on a point.
    void BonusTakenR(int pointIndex, const RpcInfo& info);
    // The master's answer to all: the bonus goes, to the character on view
    // `takerViewId`.
    void BonusGrantedR(int pointIndex, int takerViewId);
    // A player asks the master for the loot dropped at a place.
    void LootTakenR(Vector3 dropPosition, const RpcInfo& info);
    // The master's answer to all: that loot goes, to the character on view
    // `takerViewId`.
    void LootGrantedR(Vector3 dropPosition, int takerViewId);

private:
    void Schedule();
    void OnMasterSwitched();
    // Asks the new master again for what is still lying and still asked for.
    void AskAgain();
    void PlaceLootBoxes();
    GameObject* BonusTemplate(int type) const;
    bool ValidPoint(int pointIndex, const char* call);
    // The bonus points, once the arena is there.
    void CollectPoints();
    // The alive character of `actor` nearest to `at`, or nullptr.
    CharacterMotor* CharacterOf(std::int32_t actor, Vector3 at) const;

    // The type of the bonus each point was last given.
    std::vector<int> bonusTypes_;
    bool pointsCollected_ = false;
    // What our character asked for and has not seen granted yet.
    std::vector<int> askedBonuses_;
    std::vector<Vector3> askedLoot_;
};

}  // namespace sk

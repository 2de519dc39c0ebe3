/*
 * Puts bonuses on the map's points and loot where crates break, and lets the room's master settle
 * who gets each one. The master's timer picks a point and a type and sends CreateBonus to all
 * clients. A client that wants an item only asks: the request goes to the master, which checks
 * that the item is still there and the asker is near, then sends a grant to all. The grant removes
 * the item everywhere and rewards only the taker's own client. Bonuses are known by point index
 * and loot by drop position, so these must agree on every client. Open requests are kept in lists,
 * so a new master can be asked again.
 */
#include "match/pickups/AmmoGenerator.h"

#include <algorithm>
#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "character/pickups/CharacterPickups.h"
#include "core/pool/PoolShortcuts.h"
#include "match/pickups/BonusPickup.h"
#include "match/pickups/LootPickup.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/ui/Tweens.h"

namespace sk {

WorldStatic<Handle<AmmoGenerator>> AmmoGenerator::instance;

namespace {

// The same name registers the message, starts the timer and cancels it, so all three go through
// this constant.
constexpr const char* kPeriodicBonus = "PeriodicBonus";

// Filters positions that arrive in remote calls. Each component must be finite and no further from
// zero than kMaxCoordinate, the limit itself included.
bool OnAnyMap(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           std::abs(p.x) <= AmmoGenerator::kMaxCoordinate &&
           std::abs(p.y) <= AmmoGenerator::kMaxCoordinate &&
           std::abs(p.z) <= AmmoGenerator::kMaxCoordinate;
}

}  // namespace

// The table is built on the first call and then reused. Its names are the strings given to
// view->RPC below, so renaming one means changing both places.
const RpcTable& AmmoGenerator::Rpcs() {
    // The master decides where bonuses appear, who takes one, and what a
    // broken crate drops (crates are the room's objects, so their controller
    // is the master). Anyone may ask for a bonus or a loot item.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("CreateBonus", &AmmoGenerator::CreateBonus, RpcSender::Master),
            Rpc("OnBoomLootBoxR", &AmmoGenerator::OnBoomLootBoxR, RpcSender::Master),
            Rpc("BonusTakenR", &AmmoGenerator::BonusTakenR, RpcSender::Anyone),
            Rpc("BonusGrantedR", &AmmoGenerator::BonusGrantedR, RpcSender::Master),
            Rpc("LootTakenR", &AmmoGenerator::LootTakenR, RpcSender::Anyone),
            Rpc("LootGrantedR", &AmmoGenerator::LootGrantedR, RpcSender::Master),
        }};
    return table;
}

// InvokeRepeating in Schedule finds PeriodicBonus by this registered name.
void AmmoGenerator::DeclareMessages(MessageTable& table) {
    table.Add(kPeriodicBonus, &AmmoGenerator::PeriodicBonus);
}

// ------------------------------------------------------------------ lifecycle

void AmmoGenerator::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

// In the two battle royale modes Start stops early, so there is no bonus timer and no crates are
// placed from here.
bool AmmoGenerator::ModeHasBonuses() {
    const GameMode mode = *MultiplayerController::gameType;
    return mode != GameMode::BattleRoyalePvP && mode != GameMode::BattleRoyaleTeams;
}

// An instance that does not hold the single-instance slot stays idle. Points are collected before
// Schedule because the timer's first tick has no delay, and PeriodicBonus gives up on an empty
// list.
void AmmoGenerator::Start() {
    if (Get() != this || !ModeHasBonuses())
        return;
    CollectPoints();
    Schedule();
    MultiplayerController::MasterClientChanged.Subscribe(*this, [this] { OnMasterSwitched(); });
    PlaceLootBoxes();
}

// Succeeds once. While the arena or its container is missing the flag stays unset, so a later call
// tries again. The order of the points matters, because clients send each other only the index.
void AmmoGenerator::CollectPoints() {
    if (pointsCollected_)
        return;
    const ArenaScript* arena = (*ArenaScript::instance).Get();
    if (arena == nullptr)
        arena = Object::FindObjectOfType<ArenaScript>(true);
    const Transform* container = arena != nullptr ? arena->BonusPointsContainer.Get() : nullptr;
    if (container == nullptr)
        return;
    pointsCollected_ = true;
    bonusPoints.clear();
    for (Transform* point : container->GetComponentsInChildren<Transform>(true))
        bonusPoints.emplace_back(point);
    // Runs parallel to bonusPoints: entry i is the type of the last bonus created on point i, with
    // ammo as the starting value.
    bonusTypes_.assign(bonusPoints.size(), kAmmo);
}

void AmmoGenerator::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

// Only the master in a room runs the timer. The first bonus comes without delay, the following
// ones every spawnPeriod.
void AmmoGenerator::Schedule() {
    const RoomClient& rooms = world().Service<RoomClient>();
    if (rooms.InRoom() && rooms.IsMasterClient())
        InvokeRepeating(kPeriodicBonus, 0.0f, spawnPeriod);
}

// The old timer is cancelled first, so a client never runs two; Schedule starts one again only if
// this client is now the master.
void AmmoGenerator::OnMasterSwitched() {
    world().log().Info("OnMasterClientSwitched");
    CancelInvoke(kPeriodicBonus);
    Schedule();
    AskAgain();
}

void AmmoGenerator::AskAgain() {
    // A request that reached the old master before it left went unanswered;
    // what was granted meanwhile is gone and is not asked for again.
    std::erase_if(askedBonuses_, [this](int point) { return BonusAt(point) == nullptr; });
    // Loot has no index, so an open request is matched to its item by the drop position.
    std::erase_if(askedLoot_, [this](Vector3 at) { return LootAt(at) == nullptr; });
    NetworkView* view = networkView();
    if (view == nullptr || !world().Service<RoomClient>().InRoom())
        return;
    for (int point : askedBonuses_)
        view->RPC("BonusTakenR", RpcTarget::MasterClient, point);
    for (Vector3 at : askedLoot_)
        view->RPC("LootTakenR", RpcTarget::MasterClient, at);
}

void AmmoGenerator::PlaceLootBoxes() {
    RoomClient& rooms = world().Service<RoomClient>();
    // The room is read in the last test below, after InRoom has already passed, so the order of
    // the tests must stay.
    const Room* room = rooms.CurrentRoom();
    const Transform* points = lootBoxPoints.Get();
    // Only the room's first master places them: a room with a start time
    // already holds its crates (or their remains).
    if (!rooms.InRoom() || !rooms.IsMasterClient() || points == nullptr ||
        lootBoxTemplate.empty() ||
        room->Property(MultiplayerController::ROOM_STARTTIME_KEY) != nullptr)
        return;
    for (Transform* point : points->children())
        rooms.InstantiateSceneObject(lootBoxTemplate, SnapToGround(point->position()),
                                     Quaternion::identity);
}

// ------------------------------------------------------------------ bonuses

int AmmoGenerator::BonusTypeFor(float value) {
    // Each band leaves out its lower bound and includes its upper one: 0.2 gives a life heart,
    // 0.35 a smoke grenade, 0.6 a molotov. Whatever is left gives ammo, such as 0.75, and also
    // exactly 0, which fails this first test.
    if (value > 0.0f && value <= 0.2f)
        return kLifeHeart;
    if (value > 0.2f && value <= 0.4f)
        return kSmokeGrenade;
    if (value > 0.4f && value <= 0.6f)
        return kMolotov;
    return kAmmo;
}

// Point and type are rolled once here and sent, so every client builds the same bonus. If the
// chosen point is still occupied, CreateBonus skips it and this tick adds nothing.
void AmmoGenerator::PeriodicBonus() {
    NetworkView* view = networkView();
    if (view == nullptr || bonusPoints.empty())
        return;
    const int type = BonusTypeFor(Random::value());
    const int index = Random::Range(0, static_cast<int>(bonusPoints.size()));
    view->RPC("CreateBonus", RpcTarget::All, index, type);
}

// An unknown type gives null, and CreateBonus then leaves the point empty.
GameObject* AmmoGenerator::BonusTemplate(int type) const {
    switch (type) {
        case kAmmo:
            return ammoBonus.Get();
        case kLifeHeart:
            return lifeHeartBonus.Get();
        case kSmokeGrenade:
            return smokeGrenadeBonus.Get();
        case kMolotov:
            return molotovBonus.Get();
        default:
            return nullptr;
    }
}

// Tells whether the index names a point that still exists; call serves only to name the remote
// call in the warning.
bool AmmoGenerator::ValidPoint(int pointIndex, const char* call) {
    // A newcomer hears of the bonuses before its scripts start.
    CollectPoints();
    if (pointIndex >= 0 && pointIndex < static_cast<int>(bonusPoints.size()) &&
        bonusPoints[static_cast<std::size_t>(pointIndex)])
        return true;
    world().log().Warning(std::string("Remote call '") + call + "' dropped: bonus point " +
                          std::to_string(pointIndex) + " does not exist");
    return false;
}

// A bonus already marked for destruction does not count. Otherwise a second request could still
// find one that has just been granted.
GameObject* AmmoGenerator::BonusAt(int pointIndex) const {
    if (pointIndex < 0 || pointIndex >= static_cast<int>(bonusPoints.size()))
        return nullptr;
    const Transform* point = bonusPoints[static_cast<std::size_t>(pointIndex)].Get();
    if (point == nullptr)
        return nullptr;
    for (Transform* child : point->children()) {
        if (!child->gameObject().destroyPending() && child->GetComponent<BonusPickup>() != nullptr)
            return &child->gameObject();
    }
    return nullptr;
}

// Matches the very same Transform, not an equal position; -1 means it is no bonus point.
int AmmoGenerator::PointIndexOf(const Transform& point) const {
    for (std::size_t i = 0; i < bonusPoints.size(); ++i) {
        if (bonusPoints[i].Get() == &point)
            return static_cast<int>(i);
    }
    return -1;
}

void AmmoGenerator::CreateBonus(int pointIndex, int bonusType) {
    if (!ValidPoint(pointIndex, "CreateBonus"))
        return;
    Transform& point = *bonusPoints[static_cast<std::size_t>(pointIndex)];
    // A point that still holds a child (an uncollected bonus) is skipped; so
    // is the container, whose children are the other points.
    for (Transform* child : point.children()) {
        if (!child->gameObject().destroyPending())
            return;
    }
    const GameObject* original = BonusTemplate(bonusType);
    if (original == nullptr)
        return;
    bonusTypes_.resize(bonusPoints.size(), kAmmo);
    // Stored only after the occupied check, so a skipped call cannot overwrite the type of the
    // bonus still lying there, which SendBonusesTo passes on to newcomers.
    bonusTypes_[static_cast<std::size_t>(pointIndex)] = bonusType;
    // Being a child of the point is what marks the point as occupied and lets BonusAt find the
    // bonus.
    GameObject& bonus = Object::Instantiate(*original, SnapToGround(point.position()),
                                            Quaternion::identity, &point);
    bonus.SetActive(true);
    // BonusAt recognises a bonus by this component. Without it the object would block its point
    // and no request for it could be granted.
    if (bonus.GetComponent<BonusPickup>() == nullptr)
        bonus.AddComponent<BonusPickup>();
}

// Only asks; the reward waits for BonusGrantedR. Asking repeatedly sends the call each time but
// keeps a single entry in the list.
void AmmoGenerator::RequestBonus(const Transform& point) {
    const int index = PointIndexOf(point);
    NetworkView* view = networkView();
    if (index < 0 || view == nullptr || !world().Service<RoomClient>().InRoom())
        return;
    if (std::find(askedBonuses_.begin(), askedBonuses_.end(), index) == askedBonuses_.end())
        askedBonuses_.push_back(index);
    view->RPC("BonusTakenR", RpcTarget::MasterClient, index);
}

// Brings a newcomer up to date with the uncollected bonuses. Every client records the types in
// CreateBonus, so a client that became master later can do this too.
void AmmoGenerator::SendBonusesTo(const Player& player) {
    const RoomClient& rooms = world().Service<RoomClient>();
    NetworkView* view = networkView();
    if (!rooms.IsMasterClient() || view == nullptr)
        return;
    for (std::size_t i = 0; i < bonusPoints.size() && i < bonusTypes_.size(); ++i) {
        if (BonusAt(static_cast<int>(i)) != nullptr)
            view->RPC("CreateBonus", player, static_cast<int>(i), bonusTypes_[i]);
    }
}

// Returns the actor's nearest living character, or null if there is none. With two of them 9 and 3
// units away it picks the one at 3, so the callers' range test fails only when all are too far.
CharacterMotor* AmmoGenerator::CharacterOf(std::int32_t actor, Vector3 at) const {
    CharacterMotor* nearest = nullptr;
    for (CharacterMotor* character : Object::FindObjectsOfType<CharacterMotor>()) {
        if (character->OwnerActor() != actor || !character->IsAlive())
            continue;
        if (nearest == nullptr || Vector3::Distance(character->transform().position(), at) <
                                      Vector3::Distance(nearest->transform().position(), at))
            nearest = character;
    }
    return nearest;
}

// Runs on the master. The taker is looked up from the call's sender, not from an argument, so a
// client can ask only for its own characters.
void AmmoGenerator::BonusTakenR(int pointIndex, const RpcInfo& info) {
    RoomClient& rooms = world().Service<RoomClient>();
    NetworkView* view = networkView();
    // Asked of a master that has since handed over: the asker asks the new one.
    if (!rooms.IsMasterClient() || view == nullptr || !ValidPoint(pointIndex, "BonusTakenR"))
        return;
    const GameObject* bonus = BonusAt(pointIndex);
    // Two players reaching for one bonus is normal play, so the later request is logged as
    // information, not as a warning.
    if (bonus == nullptr) {
        world().log().Info("Bonus on point " + std::to_string(pointIndex) + " asked for by actor " +
                           std::to_string(info.SenderActor()) + ": already taken");
        return;
    }
    const Vector3 at = bonus->transform().position();
    const CharacterMotor* taker = CharacterOf(info.SenderActor(), at);
    if (taker == nullptr || Vector3::Distance(taker->transform().position(), at) > kTakeRange) {
        world().log().Warning("Remote call 'BonusTakenR' from actor " +
                              std::to_string(info.SenderActor()) + " dropped: no character of " +
                              "theirs alive at the bonus on point " + std::to_string(pointIndex));
        return;
    }
    // Sent to all, it removes the bonus here at once: a later asker finds none.
    view->RPC("BonusGrantedR", RpcTarget::All, pointIndex, taker->GetViewId());
}

void AmmoGenerator::BonusGrantedR(int pointIndex, int takerViewId) {
    if (!ValidPoint(pointIndex, "BonusGrantedR"))
        return;
    // Cleared before the bonus is looked up, so the request is closed even if the bonus is no
    // longer here.
    std::erase(askedBonuses_, pointIndex);
    GameObject* bonus = BonusAt(pointIndex);
    if (bonus == nullptr)
        return;
    const NetworkView* takerView = world().Service<RoomClient>().FindView(takerViewId);
    // Only the client that owns the taker's view grants the reward. If the view is not found, the
    // bonus is still removed below.
    if (takerView != nullptr && takerView->IsMine()) {
        if (CharacterPickups* pickups = takerView->GetComponent<CharacterPickups>())
            pickups->Grant(*bonus);
    }
    // Comes after Grant, which needs the bonus object.
    Object::Destroy(bonus);
}

// Compares the stored drop position, not the current one, and allows a difference of kSameDrop.
LootPickup* AmmoGenerator::LootAt(Vector3 dropPosition) const {
    for (LootPickup* loot : Object::FindObjectsOfType<LootPickup>()) {
        if (!loot->gameObject().destroyPending() &&
            Vector3::Distance(loot->dropPosition, dropPosition) <= kSameDrop)
            return loot;
    }
    return nullptr;
}

// Works like RequestBonus, but an earlier request counts as the same when its drop position lies
// within kSameDrop.
void AmmoGenerator::RequestLoot(const LootPickup& loot) {
    NetworkView* view = networkView();
    if (view == nullptr || !world().Service<RoomClient>().InRoom())
        return;
    const Vector3 at = loot.dropPosition;
    if (std::none_of(askedLoot_.begin(), askedLoot_.end(),
                     [&](Vector3 asked) { return Vector3::Distance(asked, at) <= kSameDrop; }))
        askedLoot_.push_back(at);
    view->RPC("LootTakenR", RpcTarget::MasterClient, at);
}

void AmmoGenerator::LootTakenR(Vector3 dropPosition, const RpcInfo& info) {
    RoomClient& rooms = world().Service<RoomClient>();
    NetworkView* view = networkView();
    if (!rooms.IsMasterClient() || view == nullptr)
        return;
    if (!OnAnyMap(dropPosition)) {
        world().log().Warning("Remote call 'LootTakenR' from actor " +
                              std::to_string(info.SenderActor()) +
                              " dropped: the place is out of range");
        return;
    }
    const LootPickup* loot = LootAt(dropPosition);
    if (loot == nullptr) {
        world().log().Info("Loot asked for by actor " + std::to_string(info.SenderActor()) +
                           ": already taken");
        return;
    }
    // The item was found by its drop position, but the reach is measured from where it is now.
    const Vector3 at = loot->transform().position();
    const CharacterMotor* taker = CharacterOf(info.SenderActor(), at);
    if (taker == nullptr || Vector3::Distance(taker->transform().position(), at) > kTakeRange) {
        world().log().Warning("Remote call 'LootTakenR' from actor " +
                              std::to_string(info.SenderActor()) +
                              " dropped: no character of theirs alive at the loot");
        return;
    }
    // Sent to all, it removes the loot here at once: a later asker finds none.
    view->RPC("LootGrantedR", RpcTarget::All, loot->dropPosition, taker->GetViewId());
}

void AmmoGenerator::LootGrantedR(Vector3 dropPosition, int takerViewId) {
    if (!OnAnyMap(dropPosition)) {
        world().log().Warning("Remote call 'LootGrantedR' dropped: the place is out of range");
        return;
    }
    // As with bonuses, the request is closed before the lookup, whoever the taker is.
    std::erase_if(askedLoot_, [&](Vector3 asked) {
        return Vector3::Distance(asked, dropPosition) <= kSameDrop;
    });
    LootPickup* loot = LootAt(dropPosition);
    if (loot == nullptr)
        return;
    const NetworkView* takerView = world().Service<RoomClient>().FindView(takerViewId);
    if (takerView != nullptr && takerView->IsMine()) {
        if (CharacterPickups* pickups = takerView->GetComponent<CharacterPickups>())
            pickups->Grant(loot->gameObject());
    }
    Object::Destroy(&loot->gameObject());
}

// The ray starts kSnapHeight above the position and ends as far below it. If kSnapHeight were 3, a
// position at height 10 would be searched from 13 down to 7. With no hit the position comes back
// unchanged.
Vector3 AmmoGenerator::SnapToGround(Vector3 position) const {
    RaycastHit hit;
    const Vector3 from = position + Vector3(0, kSnapHeight, 0);
    if (Physics::Raycast(from, Vector3(0, -1, 0), hit, kSnapHeight * 2.0f))
        return hit.point;
    return position;
}

// ------------------------------------------------------------------ loot

void AmmoGenerator::DropLootAt(Vector3 position) {
    NetworkView* view = networkView();
    if (view == nullptr || lootItems.empty())
        return;
    // The item is picked once here and sent by index, so all clients drop the same one. The lifted
    // position goes along and becomes the loot's dropPosition.
    const int index = Random::Range(0, static_cast<int>(lootItems.size()));
    view->RPC("OnBoomLootBoxR", RpcTarget::All, static_cast<std::uint8_t>(index),
              position + Vector3(0, kLootLift, 0));
}

void AmmoGenerator::OnBoomLootBoxR(std::uint8_t lootIndex, Vector3 position) {
    // The index is checked against the list size before it is used, and an empty slot is refused
    // as well.
    if (lootIndex >= lootItems.size() || !lootItems[lootIndex] || !OnAnyMap(position)) {
        world().log().Warning("Remote call 'OnBoomLootBoxR' dropped: loot " +
                              std::to_string(lootIndex) + " or its place is out of range");
        return;
    }
    GameObject* original = lootItems[lootIndex].Get();
    GameObject* loot = PoolShortcuts::SpawnAt(original, position);
    if (loot == nullptr)
        return;
    loot->SetName(original->name());
    LootPickup* claim = loot->GetComponent<LootPickup>();
    if (claim == nullptr)
        claim = &loot->AddComponent<LootPickup>();
    // Every client stores the position exactly as received, which makes it the shared key for
    // later requests and grants.
    claim->dropPosition = position;
    // The loot appears at kLootStartScale and grows to full size over kLootGrowSeconds.
    loot->transform().SetLocalScale(Vector3::one * kLootStartScale);
    Tweens::Scale(loot->transform(), 1.0f, kLootGrowSeconds);
}

}  // namespace sk

/*
 * Keeps a vehicle's hit points, seat and driver in step between clients through remote calls. An
 * incoming call is checked by a Receive function before it reaches the overridable operation;
 * damage goes to everyone, but the base subtracts it only on the owner's copy. Who sits here is
 * decided by the children of the seat pivot, while myDriver and isBusyByPlayer are kept beside it
 * and can lag behind. Getting in marks the ownership as awaited before the seat is announced, and
 * OnOwnershipChanged relies on that mark to settle a race for the seat.
 */
#include "vehicles/base/Vehicle.h"

#include <cmath>
#include <limits>
#include <string>

#include "character/projectiles/WeaponsPoolManager.h"
#include "core/catalogue/ExperienceEvents.h"
#include "core/utils/DeviceTier.h"
#include "hud/nametags/HUDManager.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Projector.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/inventory/InventoryObject.h"
#include "vehicles/base/SmoothMove.h"
#include "vehicles/base/VehicleOwnershipWatch.h"

namespace sk {

StaticEvent<Vehicle*> Vehicle::LocalDriverMustLeave;

// Built on the first call and shared by the vehicles. The names must match the strings passed to
// RPC() below, and the entries must stay on the Receive functions, or the operations would run
// unchecked.
const RpcTable& Vehicle::Rpcs() {
    // The player getting in takes the vehicle over at once. A hit is reported
    // by the hitting client; the hit points are the owner's, resent on every
    // change (a late joiner needs the last only); a driver is announced by its
    // own client.
    static const RpcTable table{
        OwnershipMode::Takeover,
        {
            Rpc("ApplyDamageRPC", &Vehicle::ReceiveApplyDamage, RpcSender::Anyone),
            Rpc("UpdateHp", &Vehicle::ReceiveUpdateHp, RpcSender::Owner, RpcBuffering::LatestOnly),
            Rpc("OnPlayerSitMeRPC", &Vehicle::ReceiveSitMe, RpcSender::Anyone),
            Rpc("OnPlayerLeaveMeRPC", &Vehicle::ReceiveLeaveMe, RpcSender::Anyone),
        }};
    return table;
}

void Vehicle::DeclareMessages(MessageTable& t) {
    // Invoke and CancelInvoke find the delayed call by this same string, so the two must change
    // together.
    t.Add("DisablePhysics", &Vehicle::DisablePhysics);
}

// ------------------------------------------------------------------ lifecycle

void Vehicle::Awake() {
    smoothMove = GetComponent<SmoothMove>();
    damageReciver = GetComponent<DamageReciver2>();
    if (!damageReciver)
        damageReciver = &gameObject().AddComponent<DamageReciver2>();
    if (GetComponent<VehicleOwnershipWatch>() == nullptr)
        gameObject().AddComponent<VehicleOwnershipWatch>();
    GameController::PlayerJoined.Subscribe(*this, [this](CharacterMotor* c) { OnPlayerJoined(c); });
}

Routine Vehicle::StartRoutine() {
    // Hit points a buffered "UpdateHp" gave before the start (a late
    // joiner's copy) are kept.
    if (!hpReceived_)
        currentHp = maxHP;
    // Taken once at the start and not refreshed by OnOwnershipChanged; code that needs the present
    // owner asks IsMine().
    isClone = !IsMine();
    co_await NextFrame{};
    HideShadowProjectorOnWeakDevice();
}

void Vehicle::LateUpdate() {
    if (!isBusyByPlayer)
        return;
    // A driver cleared by a leaving racer while another still sits here.
    if (!myDriver) {
        // The first character under the seat takes over as driver; with nobody there myDriver
        // stays empty and nothing is moved.
        std::vector<CharacterMotor*> seated = SeatedCharacters();
        if (!seated.empty())
            myDriver = seated.front();
    }
    // Done in LateUpdate so that the seat's pose replaces whatever the character's own Update
    // wrote this frame.
    if (CharacterMotor* driver = myDriver.Get(); driver != nullptr && PlayerPlacePivot)
        driver->transform().SetPositionAndRotation(PlayerPlacePivot->position(),
                                                   PlayerPlacePivot->rotation());
}

// ------------------------------------------------------------------ damage

void Vehicle::ApplyDamage(float amount, int attackerViewId) {
    // This tests the sender's copy of the hit points, which may be behind; the owner tests its own
    // again in ApplyDamageRPC.
    NetworkView* view = networkView();
    if (view == nullptr || currentHp <= 0.0f)
        return;
    if (!std::isfinite(amount) || amount < 0.0f) {
        world().log().Warning("Vehicle " + std::to_string(GetViewId()) +
                              ": damage that is not a number of at least 0 ignored");
        return;
    }
    // The wire carries whole hit points: 7.9 arrives as 7.
    const float capped = std::fmin(amount, static_cast<float>(std::numeric_limits<int>::max() / 2));
    // The cap keeps the value inside the range of int, since converting a larger float is
    // undefined behaviour. Nothing is subtracted here, not even on the owner's client; that waits
    // for the call to arrive.
    view->RPC("ApplyDamageRPC", RpcTarget::All, static_cast<int>(std::trunc(capped)),
              attackerViewId);
}

void Vehicle::AddHealth(float amount) {
    currentHp += amount;
}

void Vehicle::ApplyDamageRPC(int dmg, int fromWhom) {
    (void)fromWhom;
    // Comparing with exactly 0 works because the clamp below stores exactly 0: 5 hit points hit
    // for 8 give -3, then 0, and later hits change nothing. The new value is not sent from here;
    // SendHp does that.
    if (!IsMine() || currentHp == 0.0f)
        return;
    currentHp -= static_cast<float>(dmg);
    if (currentHp < 0.0f)
        currentHp = 0.0f;
}

void Vehicle::UpdateHp(float newVal, int fromWho) {
    (void)fromWho;
    currentHp = newVal;
}

// ------------------------------------------------------------------ seat

void Vehicle::SitPlayer(CharacterMotor& driver) {
    (void)driver;
}

void Vehicle::OnPlayerSitMeRPC(int playerViewId) {
    // Our own vehicle needs no tag, nor one we are getting into while its
    // ownership is on its way; the tags make one per vehicle however often
    // its seat is announced.
    const NetworkView* driver = NetworkView::Find(playerViewId);
    const bool ourDriver = driver != nullptr && driver->IsMine();
    if (!IsMine() && !ourDriver) {
        if (HUDManager* tags = HUDManager::Get())
            tags->AddVehicleTag(*this);
    }
}

void Vehicle::UnseatPlayer(CharacterMotor& driver) {
    (void)driver;
    if (!IsMine())
        RemoveHudTags();
}

void Vehicle::RemoveHudTags() {
    if (HUDManager* tags = HUDManager::Get())
        tags->RemoveVehicleTags(*this);
}

// A routine, so that an override can wait between its steps. The base leaves isBusyByPlayer as it
// was; IsFreeToEnter reads it anew from the seat.
Routine Vehicle::OnPlayerLeaveMeRPC() {
    co_return;
}

// Gaining ownership switches nothing on here; SeatPilot does that when the pilot is ours.
void Vehicle::HandleOwnershipLoss(bool lost) {
    if (lost)
        SetPhysicsActive(false);
}

void Vehicle::SetPhysicsActive(bool active) {
    (void)active;
}

// Reads the flag and not the seat, so whoever seats a driver must set isBusyByPlayer before the
// delay runs out.
void Vehicle::DisablePhysics() {
    if (!isBusyByPlayer)
        SetPhysicsActive(false);
}

void Vehicle::HideShadowProjectorOnWeakDevice() {
    if (!DeviceTier::IsWeakDevice())
        return;
    // Stops at the first projector that is active; ones already off are passed over and further
    // active ones stay on.
    for (Projector* projector : gameObject().GetComponentsInChildren<Projector>()) {
        if (projector->isActiveAndEnabled()) {
            projector->SetEnabled(false);
            return;
        }
    }
}

// ------------------------------------------------------------------ queries

bool Vehicle::IsSeatEmpty() const {
    // A vehicle without a pivot reads as empty.
    return !PlayerPlacePivot || PlayerPlacePivot->childCount() == 0;
}

bool Vehicle::IsFreeToEnter() {
    // This query also writes: a flag left over from an earlier driver is corrected here, which
    // LateUpdate and DisablePhysics then see.
    isBusyByPlayer = !IsSeatEmpty();
    bool held = false;
    if (const InventoryObject* item = GetComponent<InventoryObject>())
        held = item->IsSelected();
    return currentHp > 0.0f && IsSeatEmpty() && !held;
}

std::vector<CharacterMotor*> Vehicle::SeatedCharacters() const {
    std::vector<CharacterMotor*> out;
    if (!PlayerPlacePivot)
        return out;
    // Looks at direct children only and skips those that are no character, so a seat that is not
    // empty can still give an empty list.
    for (Transform* child : PlayerPlacePivot->children()) {
        if (CharacterMotor* character = child->gameObject().GetComponent<CharacterMotor>())
            out.push_back(character);
    }
    return out;
}

// Gives 0 when there is no network view.
int Vehicle::GetViewId() const {
    const NetworkView* view = networkView();
    return view != nullptr ? view->viewId() : 0;
}

CharacterMotor* Vehicle::LocalDriver() const {
    const GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr || !PlayerPlacePivot)
        return nullptr;
    // Goes by the parent and not by myDriver or ownership, so it already holds while the ownership
    // is on its way.
    return ours->transform().parent() == PlayerPlacePivot.Get() ? ours : nullptr;
}

// ------------------------------------------------------------------ ownership

void Vehicle::OnOwnershipChanged() {
    const NetworkView* view = networkView();
    if (view == nullptr)
        return;
    // Say A and B both get in, and the transfers come as B, then A. A ignores B's because it is
    // still waiting, then gets its own and stays. B gets its own, which ends its wait, so A's
    // transfer finds B seated and no longer waiting, and B must leave.
    if (view->IsMine()) {
        awaitingOwnership_ = false;
        return;
    }
    // A transfer to someone else that came before ours: ours follows it.
    if (awaitingOwnership_)
        return;
    // Two players got in at once: the one whose ownership came last keeps the
    // seat, every other one gets out, seen alike by everyone. The loser's
    // physics, on since it sat, goes off now: its copy may never have been
    // its own on any frame.
    if (LocalDriver() != nullptr) {
        HandleOwnershipLoss(true);
        world().log().Info("Vehicle " + std::to_string(GetViewId()) +
                           ": another player took the seat, getting out");
        // Nothing here takes the character off the seat; that is left to the listener.
        LocalDriverMustLeave.Invoke(this);
    }
}

// ------------------------------------------------------------------ remote calls

bool Vehicle::Accept(bool ok, const char* call, const RpcInfo& info) const {
    if (!ok) {
        world().log().Warning(std::string("Remote call '") + call + "' on vehicle " +
                              std::to_string(GetViewId()) + " from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
    }
    return ok;
}

void Vehicle::ReceiveApplyDamage(int dmg, int fromWhom, const RpcInfo& info) {
    // Negative damage would add hit points, as the amount is subtracted.
    if (Accept(dmg >= 0, "ApplyDamageRPC", info))
        ApplyDamageRPC(dmg, fromWhom);
}

void Vehicle::ReceiveUpdateHp(float newVal, int fromWho, const RpcInfo& info) {
    // A value that is not a number would fail both comparisons with 0 in ApplyDamageRPC and
    // outlast every hit.
    if (Accept(std::isfinite(newVal) && newVal >= 0.0f, "UpdateHp", info))
        TakeReceivedHp(newVal, fromWho);
}

void Vehicle::ReceiveSitMe(int playerViewId, const RpcInfo& info) {
    // Only a character's own client seats it.
    const NetworkView* view = NetworkView::Find(playerViewId);
    CharacterMotor* driver = view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
    // The driver is tested first: it is null whenever the view is, so the view is not followed
    // when there is none.
    if (!Accept(driver != nullptr && view->controllerActor() == info.SenderActor(),
                "OnPlayerSitMeRPC", info))
        return;
    OnPlayerSitMeRPC(playerViewId);
    if (!driver->IsMine())
        PutCopyOnSeat(*driver);
}

void Vehicle::ReceiveLeaveMe(const RpcInfo& info) {
    // SeatedCharacters returns its own list, so taking a character off the seat does not disturb
    // the loop.
    for (CharacterMotor* seated : SeatedCharacters()) {
        if (seated->OwnerActor() == info.SenderActor() && !seated->IsMine())
            TakeCopyOffSeat(*seated);
    }
    // A leave that comes while another player's character sits here (the
    // loser of a race for the seat, or a forged call) leaves the seat taken.
    for (CharacterMotor* seated : SeatedCharacters()) {
        // If actors 2 and 5 both sit here and 2 leaves, the first loop removes 2 and may clear
        // myDriver; 5 is found now and becomes the driver. Returning early keeps the leave
        // operation from running under a driver who stays.
        if (seated->OwnerActor() != info.SenderActor()) {
            world().log().Info("Vehicle " + std::to_string(GetViewId()) + ": leave from actor " +
                               std::to_string(info.SenderActor()) +
                               " ignored, another player sits in it");
            myDriver = seated;
            isBusyByPlayer = true;
            return;
        }
    }
    StartCoroutine(OnPlayerLeaveMeRPC());
}

void Vehicle::PutCopyOnSeat(CharacterMotor& character) {
    Transform* seat = PlayerPlacePivot.Get();
    // A character already on the seat is left alone, so a repeated announcement does no harm.
    if (seat == nullptr || character.transform().parent() == seat)
        return;
    character.transform().SetParent(seat, false);
    character.transform().SetLocalPosition(Vector3::zero);
    character.transform().SetLocalRotation(Quaternion::identity);
}

void Vehicle::TakeCopyOffSeat(CharacterMotor& character) {
    // After a race another character may already be the driver and must not be cleared.
    if (myDriver.Get() == &character)
        myDriver = nullptr;
    character.transform().SetParent(nullptr, true);
    // Upright again; its own stream places it from here on.
    const Vector3 euler = character.transform().eulerAngles();
    // Only the heading is kept: angles of (20, 90, 10) become (0, 90, 0).
    character.transform().SetRotation(Quaternion::Euler(0, euler.y, 0));
}

// Only the client that both owns the vehicle and sits in it answers, so a newcomer is not told by
// several clients. The call goes to that one player, and to nobody if the room no longer knows the
// player.
void Vehicle::OnPlayerJoined(CharacterMotor* character) {
    // Our driver, to a newcomer's client (its first character's registration).
    if (character == nullptr || character->IsMine() || !IsMine() || LocalDriver() == nullptr)
        return;
    NetworkView* view = networkView();
    const Player* player =
        world().Service<RoomClient>().GetPlayer(static_cast<std::int32_t>(character->OwnerActor()));
    if (view != nullptr && player != nullptr)
        view->RPC("OnPlayerSitMeRPC", *player, LocalDriver()->GetViewId());
}

// ------------------------------------------------------------------ shared steps

namespace {

// Seconds the pooled explosion shows before it goes back to the pool.
constexpr float kExplosionSeconds = 3.0f;

bool FiniteVector(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The gun keeps the address of the sender, which must therefore live as long as the gun may shoot.
void Vehicle::WireGun(IShotSender& sender) {
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->shootRPCDelegate = &sender;
        gun->ownerView = networkView();
    }
}

// The base's own table has no shooting calls, so the name must be one that the kind's table
// declares.
void Vehicle::SendShootCall(const char* call) {
    if (NetworkView* view = networkView())
        view->RPC(call, RpcTarget::All);
}

void Vehicle::SendBulletCall(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) {
    if (NetworkView* view = networkView())
        view->RPC("PushBulletRPC", RpcTarget::All, position, eulerAngles, timeSinceGameStart);
}

void Vehicle::StartGunFire() {
    if (BaseWeaponScript* gun = gunController.Get())
        gun->StartFire(0.0f);
}

void Vehicle::StopGunFire() {
    if (BaseWeaponScript* gun = gunController.Get())
        gun->StopFire();
}

void Vehicle::ReplayBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) {
    // The finite checks are needed besides the distance: a position that is not a number compares
    // false with the limit and would pass. The limit is on the length, so (9000, 0, 6000), about
    // 10817 from the origin, is dropped.
    if (!FiniteVector(position) || !FiniteVector(eulerAngles) ||
        !std::isfinite(timeSinceGameStart) || position.magnitude() > kMaxCoordinate) {
        world().log().Warning("Remote call 'PushBulletRPC' on vehicle " +
                              std::to_string(GetViewId()) + " with values out of range dropped");
        return;
    }
    if (BaseWeaponScript* gun = gunController.Get())
        gun->SpawnRemoteBullet(position, eulerAngles, timeSinceGameStart);
}

void Vehicle::PayDestroyer(int fromWho) const {
    // Every copy may run this, since the view named by fromWho is ours on one client only. An id
    // without a view or without a character pays nobody.
    if (const NetworkView* attacker = NetworkView::Find(fromWho);
        attacker != nullptr && attacker->IsMine() &&
        attacker->GetComponent<CharacterMotor>() != nullptr)
        ExperienceEvents::AddExperience(expPoints);
}

void Vehicle::BurnWhenLow(float hp, Handle<GameObject>& fire, const Handle<Transform>& fumePivot) {
    // With maxHP at 100, 31 hit points do not burn and 30 do. The caller must pass the same handle
    // each time, as a filled one is what prevents a second fire.
    if (hp > kBurningShare * maxHP || fire)
        return;
    const WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    Transform* pivot = fumePivot ? fumePivot.Get() : &transform();
    // Parented to the pivot, so the fire travels with the vehicle. With no pool or no fire in it
    // the handle stays empty and a later call tries again.
    if (pool != nullptr && pool->carFire)
        fire = &Object::Instantiate(*pool->carFire, pivot->position(), pivot->rotation(), pivot);
}

void Vehicle::ShowExplosion(const Handle<Transform>& fumePivot) {
    const Transform* pivot = fumePivot ? fumePivot.Get() : &transform();
    if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance()) {
        if (GameObject* effect =
                pool->SpawnEffect(pool->carExplosion, pivot->position(), pivot->rotation()))
            pool->RecycleAfter(kExplosionSeconds, *effect);
    }
}

void Vehicle::TellSeated(CharacterMotor& driver, RpcTarget target) {
    // Marked before the call goes out. A vehicle already ours gets no transfer that would clear
    // the mark, and a mark left standing would hide a later loss of the seat.
    if (!IsMine())
        MarkAwaitingOwnership();
    if (NetworkView* view = networkView())
        view->RPC("OnPlayerSitMeRPC", target, driver.GetViewId());
}

void Vehicle::SeatPilot(int playerViewId, const Handle<AudioSource>& engine) {
    // A switch-off still pending from when the vehicle stood empty would otherwise stop the
    // physics under the new pilot.
    if (IsMine())
        CancelInvoke("DisablePhysics");
    if (const NetworkView* view = NetworkView::Find(playerViewId)) {
        // Asks whose the pilot is, not whose the vehicle is, because the vehicle's ownership may
        // still be on its way.
        SetPhysicsActive(view->IsMine());
        if (CharacterMotor* driver = view->GetComponent<CharacterMotor>())
            myDriver = driver;
    }
    isBusyByPlayer = true;
    // The seat can be announced more than once; a running engine sound is not restarted.
    if (AudioSource* sound = engine.Get(); sound != nullptr && !sound->isPlaying())
        sound->Play();
}

void Vehicle::CheckIdleAgain(float seconds) {
    if (IsMine()) {
        // Cancelling first leaves one pending call and restarts the wait: asked for 5 seconds at 0
        // and again at 3, it runs at 8.
        CancelInvoke("DisablePhysics");
        Invoke("DisablePhysics", seconds);
    }
}

// Sends currentHp as it stands, so change it first. Being the full value and not a difference, the
// latest call alone is enough for a late joiner.
void Vehicle::SendHp(int fromWhom) {
    if (NetworkView* view = networkView())
        view->RPC("UpdateHp", RpcTarget::AllBuffered, currentHp, fromWhom);
}

void Vehicle::TakeReceivedHp(float newVal, int fromWho) {
    // If 40 arrives before the start has run, this flag keeps StartRoutine from putting maxHP over
    // it.
    hpReceived_ = true;
    UpdateHp(newVal, fromWho);
}

// No id is sent: ReceiveLeaveMe finds the character by the sender's actor.
void Vehicle::TellUnseated(RpcTarget target) {
    if (NetworkView* view = networkView())
        view->RPC("OnPlayerLeaveMeRPC", target);
}

}  // namespace sk

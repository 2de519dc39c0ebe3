#pragma once

#include <vector>

#include "character/damage/DamageReciver2.h"
#include "character/damage/IHealthOwner.h"
#include "character/motor/CharacterMotor.h"
#include "character/motor/IShotSender.h"
#include "character/weapons/BaseWeaponScript.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "vehicles/base/SmoothMove.h"
#include "vehicles/base/VehicleType.h"

namespace sk {

// The networked base of everything a player drives or rides. One copy lives
// on every client; the client that owns the vehicle's view runs its physics
// and its hit points, the others follow. The base holds what every vehicle
// shares: hit points and the damage calls, the seat and its driver, the hooks
// through which a driver is seated and unseated, physics on and off, and the
// experience paid to whoever destroys it. It moves nothing itself.
//
// Wire contract (Rpcs): ownership is taken over at once by whoever asks (the
// player getting in). "ApplyDamageRPC" from anyone (damage of at least 0),
// "UpdateHp" from the owner (buffered latest only), "OnPlayerSitMeRPC" from the owner of the named
// character, "OnPlayerLeaveMeRPC" from anyone: it takes the sender's character
// off the seat and is otherwise ignored while the seat holds a character of
// another player. Each table entry reaches a checking front (Receive...) that
// calls the virtual operation the kinds override.
//
// Copies of other players' characters are put on the seat (and taken off it)
// by the seat calls, so the seat reads taken on every client. A player who
// joins while our character drives is sent "OnPlayerSitMeRPC" by us, so it
// sees the driver too (the calls are not buffered).
class Vehicle : public Networked<Vehicle>, public IHealthOwner {
public:
    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& t);

    // The local player must get out of `vehicle` (it was wrecked, or another
    // player won the race for its seat); the seat switcher listens.
    static StaticEvent<Vehicle*> LocalDriverMustLeave;

    // At or below this share of its hit points a vehicle burns.
    static constexpr float kBurningShare = 0.3f;
    // Bullet replays farther than this from the origin are not on any map.
    static constexpr float kMaxCoordinate = 10000.0f;

    // ---- fields, in the order of the vehicle's record ----
    float currentHp = 0.0f;
    Handle<SmoothMove> smoothMove;
    bool isClone = false;
    Handle<DamageReciver2> damageReciver;
    Handle<CharacterMotor> myDriver;
    bool isBusyByPlayer = false;
    VehicleType vehicleType = VehicleType::Car;
    float maxHP = 100.0f;
    Handle<Transform> PlayerPlacePivot;  // the seat; any child makes it taken
    int expPoints = 10;
    Handle<BaseWeaponScript> gunController;
    Handle<Transform> hudPivot;
    bool isDestroyed = false;

    // ---- lifecycle (the kinds extend these) ----
    void Awake() override;
    Routine StartRoutine() override;
    void LateUpdate() override;

    // ---- IHealthOwner ----
    // Any client whose weapon or collision hits the vehicle: while its copy
    // shows hit points, "ApplyDamageRPC" to all with the amount truncated.
    void ApplyDamage(float amount, int attackerViewId) override;
    // This copy only, without an upper limit.
    void AddHealth(float amount) override;

    // ---- virtual operations, overridden by the kinds ----
    // Owner: hit points lowered by `dmg`, never below 0; nothing at exactly 0.
    virtual void ApplyDamageRPC(int dmg, int fromWhom);
    virtual void UpdateHp(float newVal, int fromWho);
    // On the driver's client when its character takes the seat.
    virtual void SitPlayer(CharacterMotor& driver);
    virtual void OnPlayerSitMeRPC(int playerViewId);
    // On the driver's client when its character leaves the seat.
    virtual void UnseatPlayer(CharacterMotor& driver);
    virtual Routine OnPlayerLeaveMeRPC();
    void HandleOwnershipLoss(bool lost);
    virtual void SetPhysicsActive(bool active);
    // The delayed call "DisablePhysics": physics off unless the seat is taken.
    virtual void DisablePhysics();
    void HideShadowProjectorOnWeakDevice();

    // ---- queries ----
    float GetHp() const { return currentHp; }
    bool IsAlive() const { return currentHp > 0.0f; }
    bool HasGun() const { return static_cast<bool>(gunController); }
    bool IsSeatEmpty() const;
    // Refreshes isBusyByPlayer from the seat, then: alive, seat empty and not
    // held by a sandbox player.
    bool IsFreeToEnter();
    // The characters parented under the seat (normally none or the driver).
    std::vector<CharacterMotor*> SeatedCharacters() const;
    int GetViewId() const;

    // ---- the room service's ownership changes of this vehicle's view ----
    void OnOwnershipChanged();
    // Our character took the seat of a vehicle another client owns: its
    // ownership was asked for and has not arrived yet.
    bool awaitingOwnership() const { return awaitingOwnership_; }

protected:
    // Drops a peer's call whose values cannot be used; true when it may run.
    bool Accept(bool ok, const char* call, const RpcInfo& info) const;
    // Our own character, when it sits in this vehicle's seat.
    CharacterMotor* LocalDriver() const;
    void MarkAwaitingOwnership() { awaitingOwnership_ = true; }
    // This vehicle's floating tags off the match screen, when it has one.
    void RemoveHudTags();

    // ---- steps the kinds share ----
    // The gun's shots travel through the kind's calls.
    void WireGun(IShotSender& sender);
    // `call` ("StartShootRPC" or "StopShootRPC") to every copy.
    void SendShootCall(const char* call);
    // "PushBulletRPC" to every copy.
    void SendBulletCall(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);
    void StartGunFire();
    void StopGunFire();
    // A peer's bullet replayed by the gun; values off any map are dropped
    // with a warning.
    void ReplayBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);
    // Exactly the destroyer's own client pays the experience.
    void PayDestroyer(int fromWho) const;
    // At `hp` low enough, the pooled fire once at `fumePivot` (else the
    // vehicle), kept in `fire`.
    void BurnWhenLow(float hp, Handle<GameObject>& fire, const Handle<Transform>& fumePivot);
    // The pooled explosion at `fumePivot` (else the vehicle), recycled after
    // a few seconds.
    void ShowExplosion(const Handle<Transform>& fumePivot);
    // After the base's seating: the owner is asked for the view, and every
    // copy told with "OnPlayerSitMeRPC".
    void TellSeated(CharacterMotor& driver, RpcTarget target);
    // "OnPlayerLeaveMeRPC" to every copy.
    void TellUnseated(RpcTarget target);
    // An aircraft's pilot seated on this copy: physics runs at the pilot's
    // client only (a pilot gone since keeps it as it was), `engine` sounds.
    void SeatPilot(int playerViewId, const Handle<AudioSource>& engine);
    // An empty vehicle of ours checks again after `seconds` whether its
    // physics may go off.
    void CheckIdleAgain(float seconds);
    // The owner's hit points to every copy, and to whoever joins later.
    void SendHp(int fromWhom);
    // Hit points from the owner's buffered "UpdateHp": kept over the start's
    // full hit points.
    void TakeReceivedHp(float newVal, int fromWho);

private:
    void ReceiveApplyDamage(int dmg, int fromWhom, const RpcInfo& info);
    void ReceiveUpdateHp(float newVal, int fromWho, const RpcInfo& info);
    void ReceiveSitMe(int playerViewId, const RpcInfo& info);
    void ReceiveLeaveMe(const RpcInfo& info);
    // Another player's character copy onto the seat, or off it.
    void PutCopyOnSeat(CharacterMotor& character);
    void TakeCopyOffSeat(CharacterMotor& character);
    // A character registered on this client: a newcomer learns of our driver.
    void OnPlayerJoined(CharacterMotor* character);

    bool awaitingOwnership_ = false;
    bool hpReceived_ = false;
};

}  // namespace sk

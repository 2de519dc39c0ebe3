// The car's hit points and wreck, its seat, the physics switch and the state
// stream.
#include <cmath>
#include <string>

#include "character/projectiles/WeaponsPoolManager.h"
#include "core/catalogue/ExperienceEvents.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/inventory/InventoryObject.h"
#include "vehicles/base/SmoothMove.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/cars/CarController.h"
#include "vehicles/cars/CarWheel.h"

namespace sk {

namespace {

// Seconds between two warnings about bad records from one car's owner.
constexpr double kBadStateWarningInterval = 1.0;
// Steering arrives clamped to -1..1; a little slack for rounding.
constexpr float kMaxSteer = 1.001f;
// Seconds the pooled explosion shows before it goes back to the pool.

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool OnAnyMap(Vector3 v) {
    // The limit itself still passes: 10000 is accepted, 10001 is not.
    return Finite(v) && std::fabs(v.x) <= CarController::kMaxCoordinate &&
           std::fabs(v.y) <= CarController::kMaxCoordinate &&
           std::fabs(v.z) <= CarController::kMaxCoordinate;
}

bool Usable(Quaternion q) {
    // The squared length may stray from 1 because ReadState normalizes the rotation afterwards. A
    // value near zero is refused, as it has no direction to normalize.
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(n) && n > 0.5f && n < 1.5f;
}

void SetWheelsEnabled(const std::vector<Handle<Transform>>& pivots, bool on) {
    for (const Handle<Transform>& pivot : pivots) {
        // The physics wheel is the pivot's first child, the same layout MakeWheelModels relies on.
        // Pivots without one are passed over.
        if (!pivot || pivot->childCount() == 0)
            continue;
        if (CarWheel* wheel = pivot->GetChild(0)->gameObject().GetComponent<CarWheel>())
            wheel->SetEnabled(on);
    }
}

}  // namespace

// ------------------------------------------------------------------ damage

void CarController::ApplyDamageRPC(int dmg, int fromWhom) {
    Vehicle::ApplyDamageRPC(dmg, fromWhom);
    // The base handles the hit first. Then the owner alone sends out the hit points, and a wreck
    // sends no more.
    if (!IsMine() || isDestroyed)
        return;
    SendHp(fromWhom);
}

void CarController::UpdateHp(float newVal, int fromWho) {
    Vehicle::UpdateHp(newVal, fromWho);
    if (HUDInfo* widget = healthWidget.Get())
        widget->SetHealthBar(currentHp, maxHP);
    if (currentHp == 0.0f) {
        // isDestroyed, set by DestructionRoutine, keeps a repeated zero from paying the destroyer
        // again or starting a second wreck.
        if (isDestroyed)
            return;
        PayDestroyer(fromWho);
        StartCoroutine(DestructionRoutine());
        return;
    }
    BurnWhenLow(currentHp, fireEffect, FumePivot);
}

// Runs on each client that sees the hit points reach zero. The explosion and the hidden health bar
// are local, while the spin and the final removal are left to the owner.
Routine CarController::DestructionRoutine() {
    isDestroyed = true;
    if (isBusyByPlayer && myDriver) {
        // Our own driver is taken out before the explosion.
        if (myDriver->IsMine())
            LocalDriverMustLeave.Invoke(this);
        RemoveHudTags();
    }
    // The frame in between gives the driver time to leave the seat before the explosion appears.
    co_await NextFrame{};
    ShowExplosion(FumePivot);
    if (Rigidbody* body = carBody.Get(); body != nullptr && IsMine())
        body->AddTorque(Vector3::up * kWreckSpin, ForceMode::Impulse);
    if (HUDInfo* widget = healthWidget.Get())
        widget->SetVisible(false);
    co_await WaitForSeconds{kWreckSeconds};
    // Ownership is asked again after the wait, so whoever owns the wreck by now removes it from
    // the room.
    if (IsMine())
        world().Service<RoomClient>().Destroy(gameObject());
}

// ------------------------------------------------------------------ seat

void CarController::SitPlayer(CharacterMotor& driver) {
    // Changes nothing here by itself: the seat is filled in OnPlayerSitMeRPC, on the caller's
    // client as on the others.
    TellSeated(driver, RpcTarget::All);
}

void CarController::OnPlayerSitMeRPC(int playerViewId) {
    Vehicle::OnPlayerSitMeRPC(playerViewId);
    if (IsMine()) {
        // A pending switch-off from StartRoutine or an earlier idle check is dropped, now that the
        // car is in use.
        CancelInvoke("DisablePhysics");
        if (CarCloneAssist* assist = cloneAssist.Get())
            assist->SetEngineSoundStopped(false);
        SetShadowProjector(true);
    }
    if (const NetworkView* view = NetworkView::Find(playerViewId)) {
        if (CharacterMotor* driver = view->GetComponent<CharacterMotor>()) {
            // The driver's own client switches the physics on, whoever owns the car at that
            // moment. The idle check this starts comes due seconds later, when isBusyByPlayer is
            // already true and DisablePhysics returns early.
            if (driver->IsMine())
                SetPhysicsActive(true);
            myDriver = driver;
        }
    }
    isBusyByPlayer = true;
}

void CarController::UnseatPlayer(CharacterMotor& driver) {
    Vehicle::UnseatPlayer(driver);
    TellUnseated(RpcTarget::All);
}

Routine CarController::OnPlayerLeaveMeRPC() {
    isBusyByPlayer = false;
    ebrake = 1.0f;
    SetShadowProjector(false);
    RemoveHudTags();
    co_await WaitForSeconds{kIdleDelay};
    // Somebody may have sat down during the wait. An empty car of ours goes idle, and a car now
    // driven by another player becomes a copy here. If we own it and the seat is taken, the
    // physics stays on.
    const bool taken = !IsSeatEmpty();
    if ((taken && !IsMine()) || (!taken && IsMine()))
        SetPhysicsActive(false);
    SetShadowProjector(false);
}

// ------------------------------------------------------------------ physics switch

void CarController::SetPhysicsActive(bool active) {
    // Switches between two ways of standing: on the physics wheels, or on the under collider with
    // the wheel models animated by the clone assist. These parts must change together, or the car
    // would have both supports or neither. Each part may be absent.
    CarCloneAssist* assist = cloneAssist.Get();
    if (assist != nullptr)
        assist->SetEnabled(!active);
    if (VehiclePhysics* physics = vp.Get())
        physics->SetEnabled(active);
    // A car a sandbox player holds hangs still, physics on or off.
    const InventoryObject* item = GetInventoryCarObject();
    const bool held = item != nullptr && item->IsSelected();
    if (Rigidbody* body = carBody.Get()) {
        // Depends on the holding alone, not on the switch: a car with its physics off still has
        // gravity and rests on the under collider.
        body->SetIsKinematic(held);
        body->SetUseGravity(!held);
    }
    if (BoxCollider* under = underCollider.Get())
        under->SetEnabled(!active);
    SetWheelsEnabled(FrontWheelPivots, active);
    SetWheelsEnabled(BackWheelPivots, active);
    if (assist != nullptr)
        assist->SetCloneWheelsActive(active);
    // Each switch-on brings its own idle check, so a car nobody drives does not keep its physics
    // running.
    if (active)
        CheckIdleAgain(kIdleDelay);
    if (assist != nullptr)
        assist->SetEngineSoundStopped(!active);
}

void CarController::DisablePhysics() {
    // Reached through delayed calls too, and a driver may have sat down since they were set.
    if (isBusyByPlayer)
        return;
    Vehicle::DisablePhysics();
    if (CarCloneAssist* assist = cloneAssist.Get())
        assist->SetEngineSoundStopped(true);
}

InventoryObject* CarController::GetInventoryCarObject() const {
    return GetComponent<InventoryObject>();
}

void CarController::SetShadowProjector(bool on) {
    if (Projector* projector = shadowProjector.Get())
        projector->SetEnabled(on);
}

// ------------------------------------------------------------------ state stream

float CarController::StreamedSpeed() const {
    const VehiclePhysics* physics = vp.Get();
    if (physics == nullptr)
        return 0.0f;
    const float sqr = physics->sqrSpeed();
    // A squared speed has no sign, so the pedals supply it. At 3 m/s with the brake pressed and no
    // throttle, -9 is sent; with throttle, 9. CarCloneAssist turns the wheels backwards for a
    // negative value.
    return physics->throttle() == 0.0f && physics->brake() != 0.0f ? -sqr : sqr;
}

// The order and types written here must match ReadState value for value. The turret pair is
// present for tanks alone, so isTank has to be the same on both ends.
void CarController::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    if (stream.IsWriting()) {
        stream.Write(transform().position());
        stream.Write(transform().rotation());
        stream.Write(vp ? vp->steering() : 0.0f);
        stream.Write(StreamedSpeed());
        if (isTank) {
            stream.Write(turretYaw);
            stream.Write(barrelPitch);
        }
        return;
    }
    ReadState(stream);
}

// Everything is read and checked before anything is applied, so a bad record leaves the car as the
// last good one set it.
void CarController::ReadState(ViewStream& stream) {
    const auto position = stream.Read<Vector3>();
    const auto rotation = stream.Read<Quaternion>();
    const auto steering = stream.Read<float>();
    const auto speed = stream.Read<float>();
    if (!position || !rotation || !steering || !speed) {
        WarnBadState("a record of the wrong shape");
        return;
    }
    // The finite checks stand beside the range checks because a NaN fails every comparison and
    // would slip past a plain greater-than test. A steering of 1.0005 passes as rounding; 1.01
    // drops the record.
    if (!OnAnyMap(*position) || !Usable(*rotation) || !std::isfinite(*steering) ||
        std::fabs(*steering) > kMaxSteer || !std::isfinite(*speed) ||
        std::fabs(*speed) > kMaxStreamedSpeed) {
        WarnBadState("a record with values out of range");
        return;
    }
    // Read ahead of the first change below, so a bad turret pair also drops the position and speed
    // that came with it.
    std::optional<float> yaw;
    std::optional<float> pitch;
    if (isTank) {
        yaw = stream.Read<float>();
        pitch = stream.Read<float>();
        if (!yaw || !pitch || !std::isfinite(*yaw) || !std::isfinite(*pitch)) {
            WarnBadState("a turret record of the wrong shape");
            return;
        }
    }
    if (SmoothMove* smooth = smoothMove.Get())
        smooth->AddSnapshot(*position, Quaternion::Normalize(*rotation));
    if (CarCloneAssist* assist = cloneAssist.Get()) {
        assist->steer = *steering;
        assist->speed = *speed;
    }
    if (isTank) {
        // These are targets that TurretStep moves towards. The pitch is held to this car's limits,
        // while the yaw may pass 360 because the owner sends it unwrapped.
        turretYawTarget = *yaw;
        barrelPitchTarget = Mathf::Clamp(*pitch, minBarrelPitch, maxBarrelPitch);
    }
}

void CarController::WarnBadState(const char* what) {
    // At most one warning per second and car: a second bad record 0.4 s later is dropped without a
    // log line. The time starts far in the past, so the first one is logged.
    const double now = world().Service<RoomClient>().ServerTime();
    if (now - lastBadStateWarning_ < kBadStateWarningInterval)
        return;
    lastBadStateWarning_ = now;
    world().log().Warning("State stream of car " + std::to_string(GetViewId()) + ": " + what +
                          " dropped");
}

}  // namespace sk

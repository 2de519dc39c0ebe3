// The car: creation, driving, boost, horn, lights, turret and shots. Its hit
// points, seat, physics switch and state stream are in CarControllerState.cpp.
#include "vehicles/cars/CarController.h"

#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/cars/CarWheel.h"

namespace sk {

namespace {

// An angle in degrees, read back in [0, 360), as a value in (-180, 180].
float Signed(float degrees) {
    // 350 becomes -10, while 180 stays 180. The turret code needs this because its pitch limits
    // run through zero.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

// Built on the first call and shared by all cars. The names are the strings that callers such as
// TryStartBoost send, so a renamed entry must be renamed there too.
const RpcTable& CarController::Rpcs() {
    // Everything but the vehicle's own calls comes from the car's owner: the
    // driver, once the car is its own.
    static const RpcTable table{
        Vehicle::Rpcs(),
        {
            Rpc("OnBoostRPC", &CarController::OnBoostRPC, RpcSender::Owner),
            Rpc("SetHornRPC", &CarController::SetHornRPC, RpcSender::Owner),
            Rpc("ToggleHeadlightsRPC", &CarController::ToggleHeadlightsRPC, RpcSender::Owner),
            Rpc("StartShootRPC", &CarController::StartShootRPC, RpcSender::Owner),
            Rpc("StopShootRPC", &CarController::StopShootRPC, RpcSender::Owner),
            Rpc("PushBulletRPC", &CarController::PushBulletRPC, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void CarController::Awake() {
    Vehicle::Awake();
    if (!vp)
        vp = GetComponent<VehiclePhysics>();
    if (!cloneAssist)
        cloneAssist = GetComponent<CarCloneAssist>();
    if (!carBody)
        carBody = GetComponent<Rigidbody>();
    // Comes after the cloneAssist lookup, because the collider's height is read from that
    // component's wheelPivot.
    MakeUnderCollider();
    WireGun(*this);
    if (!shadowProjector)
        shadowProjector = gameObject().GetComponentInChildren<Projector>(true);
    SetShadowProjector(false);
    if (!carBody)
        world().log().Warning("Car " + gameObject().name() + " has no rigid body");
}

// Adds a low box that stands in for the wheels: SetPhysicsActive enables it while the wheels are
// off and disables it while they are on. Without a body box to measure, underCollider stays empty,
// and SetPhysicsActive allows for that.
void CarController::MakeUnderCollider() {
    const BoxCollider* body = GetComponent<BoxCollider>();
    if (body == nullptr)
        return;
    float radius = 0.35f;
    if (!FrontWheelPivots.empty() && FrontWheelPivots.front() &&
        FrontWheelPivots.front()->childCount() > 0) {
        if (const CarWheel* wheel =
                FrontWheelPivots.front()->GetChild(0)->gameObject().GetComponent<CarWheel>())
            radius = wheel->radius();
    }
    // With no wheelPivot the box is centred one wheel radius above the car's origin, so its
    // underside lies level with the origin.
    float height = radius;
    if (const CarCloneAssist* assist = cloneAssist.Get(); assist != nullptr && assist->wheelPivot)
        height = transform().InverseTransformPoint(assist->wheelPivot->position()).y;
    const Vector3 size = body->size();
    BoxCollider& under = gameObject().AddComponent<BoxCollider>();
    // A body 2 wide and 4 long on wheels of radius 0.35 gets a box 0.68 wide, 0.7 high and 2.4
    // long.
    under.SetSize(Vector3(size.x * 0.34f, 2.0f * radius, size.z * 0.6f));
    under.SetCenter(Vector3(0, height, 0));
    underCollider = &under;
}

Routine CarController::StartRoutine() {
    co_await Vehicle::StartRoutine();
    // Ownership is read after the base routine has finished, since it may change during the wait.
    // The owner's car then gets a short spell of physics before DisablePhysics is due, which does
    // nothing if a driver has sat down by then.
    const bool mine = IsMine();
    SetPhysicsActive(mine);
    if (mine)
        Invoke("DisablePhysics", kFirstIdleDelay);
}

void CarController::Update() {
    // isClone still holds the ownership seen last frame, so comparing the two catches a change in
    // either direction once. It must be updated after the comparison.
    const bool mine = IsMine();
    if (!isClone && !mine)
        HandleOwnershipLoss(true);
    else if (isClone && mine)
        HandleOwnershipLoss(false);
    isClone = !mine;
    // isBoosting is set on the owner alone, in OnBoostRPC, so this ends the push and the raised
    // speed cap there. The visual effect has its own timer.
    if (isBoosting && Time::time() >= boostEndTime)
        isBoosting = false;
    UpdateBoostEffects();
    if (isTank)
        TurretStep();
}

void CarController::FixedUpdate() {
    VehiclePhysics* physics = vp.Get();
    // Taken before this step's forces, for OnCollisionEnter. Without physics it is 0, which keeps
    // the car below the run-over threshold.
    sqrSpeedBeforeStep_ = physics != nullptr ? physics->sqrSpeed() : 0.0f;
    if (IsMine() && physics != nullptr) {
        if (IsAlive() && isBusyByPlayer) {
            float throttle = accel;
            if (useCustomAccelerationTime && customAccelerationTime > 0.0f) {
                // accelVelocity is SmoothDamp's own state and must survive from step to step. Both
                // values are cleared when nobody drives, so the next driver starts from zero
                // throttle.
                smoothedAccel =
                    Mathf::SmoothDamp(smoothedAccel, accel, accelVelocity, customAccelerationTime,
                                      Mathf::Infinity, Time::fixedDeltaTime());
                throttle = smoothedAccel;
            }
            physics->SetInputs(throttle, brake, steer, ebrake);
        } else {
            // An empty or wrecked car rolls out under the hand brake with its wheels left at their
            // present angle.
            smoothedAccel = 0.0f;
            accelVelocity = 0.0f;
            physics->SetInputs(0.0f, 0.0f, physics->steering(), kIdleHandBrake);
        }
    }
    Rigidbody* body = carBody.Get();
    // Acceleration mode leaves the mass out, so boostForce pushes light and heavy cars alike.
    if (IsMine() && isBoosting && body != nullptr)
        body->AddForce(transform().forward() * boostForce, ForceMode::Acceleration);
    // Every copy: the speed cap.
    const float limit = carInfo.maxSpeed * (isBoosting ? boostSpeedMultiplier : 1.0f);
    // Compared as squares. With maxSpeed 20 the limit is 20, or 30 during a boost at 1.5, compared
    // as 400 or 900. When the boost ends, a faster car is cut back to the normal limit in the next
    // step.
    if (physics != nullptr && body != nullptr && physics->sqrSpeed() > limit * limit) {
        const Vector3 v = body->velocity();
        // A velocity close to zero has no usable direction, so it is set to zero instead of being
        // normalized.
        body->SetVelocity(v.magnitude() <= 1e-5f ? Vector3::zero : v.normalized() * limit);
    }
}

void CarController::OnCollisionEnter(const Collision& collision) {
    const VehiclePhysics* physics = vp.Get();
    Collider* other = collision.collider.Get();
    // The speed it struck with: the one measured before the step that made
    // the contact, which has already stopped the car against the character.
    if (!IsMine() || physics == nullptr || other == nullptr ||
        sqrSpeedBeforeStep_ < kRunOverSqrSpeed)
        return;
    // Characters carry no tag of their own: the character component tells them.
    CharacterMotor* victim = other->gameObject().GetComponentInParent<CharacterMotor>();
    // The local player's own character and the car's driver are left alone.
    if (victim == nullptr || victim->IsMine() || victim == myDriver.Get())
        return;
    // Done before the driver check, so a driverless rolling car passes through the character as
    // well. Damage needs a driver, whose view id is sent along as the one who caused it.
    if (const BoxCollider* own = GetComponent<BoxCollider>())
        Physics::IgnoreCollision(*own, *other);
    const CharacterMotor* driver = myDriver.Get();
    if (isBusyByPlayer && driver != nullptr) {
        if (DamageReciver2* receiver = victim->GetComponent<DamageReciver2>())
            receiver->Damage(kRunOverDamage, driver->GetViewId());
    }
}

// ------------------------------------------------------------------ boost

bool CarController::TryStartBoost() {
    // The cooldown runs from the start of a boost: with 2 s of boost and 5 s of cooldown, 3 s
    // remain once it ends. lastBoostTime starts at -999, so the first boost need not wait.
    if (Time::time() - lastBoostTime < boostCooldown || isBoosting || isDestroyed)
        return false;
    if (NetworkView* view = networkView())
        view->RPC("OnBoostRPC", RpcTarget::All);
    return true;
}

void CarController::OnBoostRPC() {
    if (ParticleSystem* effect = boostEffect.Get())
        effect->Play(true);
    // Each client that gets the call shows the effect. The force, the timers and the higher cap
    // belong to the owner, whose physics moves the car.
    boostVisualOn = true;
    if (IsMine()) {
        isBoosting = true;
        boostEndTime = Time::time() + boostDuration;
        lastBoostTime = Time::time();
    }
    // A timer left from an earlier boost would cut the new effect short, so it is stopped first.
    StopCoroutine(boostVisualRoutine_);
    boostVisualRoutine_ = StartCoroutine(StopBoostVisualAfterDelay(boostDuration));
}

Routine CarController::StopBoostVisualAfterDelay(float seconds) {
    co_await WaitForSeconds{seconds};
    // Emission stops, but particles already in the air live out their time.
    if (ParticleSystem* effect = boostEffect.Get())
        effect->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    boostVisualOn = false;
}

void CarController::UpdateBoostEffects() {
    // Follows the held inputs, apart from the timed boost above. Acting on a change alone keeps
    // the sound and particles from being restarted each frame.
    const bool wanted = boost > 0.0f && accel > 0.0f;
    if (wanted == boostEffectsPlaying)
        return;
    boostEffectsPlaying = wanted;
    for (const Handle<ParticleSystem>& effect : boostEffects) {
        if (ParticleSystem* p = effect.Get())
            wanted ? p->Play(true) : p->Stop(true);
    }
    if (AudioSource* audio = boostAudioSource.Get())
        wanted ? audio->Play() : audio->Stop();
}

// ------------------------------------------------------------------ horn, lights

void CarController::SetHornRPC(bool play) {
    AudioSource* horn = hornAudioSource.Get();
    if (!hasHorn || horn == nullptr)
        return;
    // The playing check lets a repeated call pass without starting the sound again from the
    // beginning.
    if (play && !horn->isPlaying())
        horn->Play();
    else if (!play && horn->isPlaying())
        horn->Stop();
}

void CarController::ToggleHeadlightsRPC() {
    // The call carries no on or off value; each client flips its own headlightsOn and applies the
    // result to all the lights.
    headlightsOn = !headlightsOn;
    for (const Handle<GameObject>& light : headlights) {
        if (GameObject* object = light.Get())
            object->SetActive(headlightsOn);
    }
}

// ------------------------------------------------------------------ turret

void CarController::TurretStep() {
    Transform* turret = turretPivot.Get();
    Transform* barrel = barrelPivot.Get();
    // The rest pose is captured once, before anything is turned. The angles that are not steered
    // are written back from it each frame, so they cannot drift.
    if (!turretPoseCaptured) {
        if (turret != nullptr) {
            const Vector3 e = turret->localEulerAngles();
            turretBasePosition = turret->localPosition();
            turretBaseEulerX = e.x;
            turretBaseEulerZ = e.z;
            turretYaw = turretYawTarget = Signed(e.y);
        }
        if (barrel != nullptr) {
            const Vector3 e = barrel->localEulerAngles();
            barrelBasePosition = barrel->localPosition();
            barrelBaseEulerY = e.y;
            barrelBaseEulerZ = e.z;
            // Pitch counts upwards, against the engine's x angle. A barrel at local x 350 reads as
            // -10 and gives a pitch of 10; the rotation below negates it again.
            barrelPitch = barrelPitchTarget = -Signed(e.x);
        }
        turretPoseCaptured = true;
    }
    const float dt = Time::deltaTime();
    if (IsMine()) {
        if (turretInput.sqrMagnitude() > 0.001f) {
            // Yaw is added up without wrapping, and so it is streamed. The copies blend it as a
            // plain number, so wrapping at 180 would make them swing almost a full turn the other
            // way.
            turretYaw += turretInput.x * turretRotationSpeed * dt;
            barrelPitch = Mathf::Clamp(barrelPitch + turretInput.y * turretRotationSpeed * dt,
                                       minBarrelPitch, maxBarrelPitch);
        }
    } else {
        // Each frame closes part of the gap to the last streamed angles: at 0.02 s a fifth of it.
        // The clamp keeps a frame longer than 0.1 s from overshooting.
        const float f = Mathf::Clamp01(10.0f * dt);
        turretYaw = Mathf::Lerp(turretYaw, turretYawTarget, f);
        barrelPitch = Mathf::Lerp(barrelPitch, barrelPitchTarget, f);
    }
    if (turret != nullptr) {
        turret->SetLocalPosition(turretBasePosition);
        turret->SetLocalRotation(Quaternion::Euler(turretBaseEulerX, turretYaw, turretBaseEulerZ));
    }
    if (barrel != nullptr) {
        barrel->SetLocalPosition(barrelBasePosition);
        barrel->SetLocalRotation(
            Quaternion::Euler(-barrelPitch, barrelBaseEulerY, barrelBaseEulerZ));
    }
}

// ------------------------------------------------------------------ shooting

void CarController::StartShooting(float strength) {
    (void)strength;
    // The strength is not sent. The call name has to match its entry in Rpcs, through which
    // StartShootRPC starts the gun.
    SendShootCall("StartShootRPC");
}

void CarController::StopShooting() {
    SendShootCall("StopShootRPC");
}

void CarController::SendPushBullet(Vector3 position, Vector3 eulerAngles,
                                   float timeSinceGameStart) {
    SendBulletCall(position, eulerAngles, timeSinceGameStart);
}

void CarController::StartShootRPC() {
    StartGunFire();
}

void CarController::StopShootRPC() {
    StopGunFire();
}

void CarController::PushBulletRPC(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) {
    // The shot's values are handed on unchanged, including the time the sender gave it.
    ReplayBullet(position, eulerAngles, timeSinceGameStart);
}

}  // namespace sk

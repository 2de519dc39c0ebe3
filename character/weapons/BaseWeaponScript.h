#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "character/motor/IShotSender.h"
#include "character/projectiles/BaseBulletScript.h"
#include "character/weapons/RecoilPatternData.h"
#include "character/weapons/WeaponTypes.h"
#include "core/catalogue/BulletType.h"
#include "core/catalogue/GunInfoMB.h"
#include "core/catalogue/ShopItem.h"
#include "platform/anim/Animator.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Renderer.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

class CharacterMotor;
class PlayerWeaponManager;

// The component on every weapon model a character (or a vehicle with a gun)
// carries: its template settings, its magazine, its gun record and the fire
// cycle. Firing is replicated by animation: every client's copy of the weapon
// spawns its own bullets at each shoot event, and only the bullets spawned on
// the owner's client deal damage. "Owner" is the client that controls
// `ownerView`; magazine, HUD and camera kick are the owner's alone.
class BaseWeaponScript : public MonoBehaviour {
public:
    // ---- template settings ----
    WeaponClass weaponClass = WeaponClass::Gun;
    WeaponMenuCategory weaponMenuCategory = WeaponMenuCategory::Cat1;
    BulletType bulletType = BulletType::GunBullet;  // replaced by the gun record's
    ShootBtnMode shootBtnMode = ShootBtnMode::ShootOnDown;
    std::vector<Handle<Transform>> bulletPivots;  // muzzles; the first is the weapon's muzzle
    ShootType shootType = ShootType::SingleOne;
    bool showCrosshair = true;
    bool hasSniperMode = false;
    float animIndex = 0.0f;
    bool isActiveBattleRoyale = false;
    Handle<NetworkView> ownerView;
    float shootDuration = 0.1f;  // replaced by the gun record's fire rate when above 0
    float autoshootAimDelay = 0.08f;
    float pivotShoulderLengthFPS = 0.65f;
    float pivotHeight = 1.5f;
    float spineRotationOffset = -0.12f;
    int MAX_AMMO = 50;
    int ammo = 0;
    int _findedAmmoBonusCount = 6;
    Handle<AudioSource> shootSound;
    AudioClip dryFireClip;
    AudioClip reloadSound;
    bool isLoopSound = false;
    bool isLoopShooting = false;
    bool hasShootCycle = false;
    Handle<Animator> animator;
    Handle<IShotSender> shootRPCDelegate;
    Handle<BaseBulletScript> lastBullet;
    std::vector<Handle<ParticleSystem>> muzzleFlashes;
    Handle<ParticleSystem> shellFX;
    bool doNotOvveridePivotDir = false;
    Handle<Transform> fpsCameraPivot;
    bool continueSootAfterReload = true;
    // The catalogue's record, looked up once per enable (see GetGunInfo).
    Handle<GunInfoMB> gunInfo;
    // The character this weapon is under, if any (see OwnerCharacter).
    Handle<MonoBehaviour> ownerCharacter;
    int shotCounter = 0;
    bool isReloading = false;
    // Set while the weapon is enabled; firing is ignored otherwise.
    bool weaponEnabled = false;
    bool weaponDisabled = true;
    bool useRecoilPattern = false;
    std::shared_ptr<const RecoilPatternData> recoilData;
    std::vector<Handle<Renderer>> skinRenderers;
    float cameraPunchX = 0.4f;
    float cameraPunchY = 0.25f;
    float cameraPunchZ = 0.15f;
    float moveSpeedMultiplier = 1.0f;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- the fire cycle ----
    virtual void SetEquipped(bool equipped);
    virtual void StartFire(float strength);
    virtual void StopFire();
    virtual void Fire();
    virtual void Reload();
    virtual void SpawnBulletAtPivot(int pivot);
    virtual void SpawnRemoteBullet(Vector3 position, Vector3 eulerAngles, float time);
    virtual void ThrowProjectile(Vector3 position, Vector3 eulerAngles, float strength);
    virtual bool AddAmmoBonus();
    // The strike of a melee weapon (the animation's strike event); nothing here.
    virtual void MeleeHitCheck() {}
    // Animation events.
    void OnReloadFinished();
    void PlayReloadSound();
    void ReloadIfEmpty();
    void StopFireFromAnimation();
    // A grenade throw interrupts the weapon.
    virtual void StopSoundAndReload();

    // ---- records and state ----
    virtual GunInfo* GetGunInfo();
    void SetGunInfo(GunInfoMB* info) { gunInfo = info; }
    float GetDamage();
    int GetOwnerViewId() const;
    std::string GetWeaponId() const;
    ShopItem* GetShopItem() const;
    void SetAmmo(int value);
    void RefillAmmo();
    bool IsReloading() const { return isReloading; }
    // Between StartFire and StopFire (or the weapon being hidden).
    bool IsFiring() const { return firing_; }
    bool IsMelee() const { return weaponClass == WeaponClass::Melee; }
    // This client controls the owner view.
    bool IsOwner() const;
    CharacterMotor* OwnerCharacter() const;
    // The weapon is under our own player's character.
    bool IsLocalPlayersWeapon() const;
    // Every non-empty skin renderer takes the skin's texture (an unknown skin:
    // nothing).
    virtual void ApplySkin(std::string_view skinId);

protected:
    // The HUD's ammunition counters (owner; the selector only for our player).
    void RefreshAmmoCounters();
    void ResetCrosshairKick();
    void MuzzleFlashes(bool on);
    void RestartShells();
    void StopShells();
    // The shots left after one more, never below 0 (owner).
    void SpendShot();
    // The manager whose target point the owner's shots aim at.
    const PlayerWeaponManager* AimingManager() const;
    // Where the owner's shots aim; the pivot's forward on other clients.
    Quaternion ShotRotation(const Transform& pivot) const;
    // Spawns a projectile of the weapon's type and gives it its damage.
    BaseBulletScript* SpawnProjectile(const Vector3& position, const Quaternion& rotation);

private:
    bool firing_ = false;
    // The catalogue was searched for this weapon's id in vain since the last
    // enable: the line saying so is written once, not once per shot.
    bool gunInfoMissing_ = false;
};

}  // namespace sk

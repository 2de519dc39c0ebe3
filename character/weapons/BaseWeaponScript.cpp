/*
 * Runs a weapon from equipping through shots and reloads to switching off. Fire chooses the
 * pivots, and SpawnBulletAtPivot takes a bullet from the pool, turns it towards the target, adds
 * recoil and spread, and gives it the damage from the weapon's catalogue record. Copies on other
 * clients take the same path, but spending ammo and moving the HUD are left to the owner. The shot
 * counter ties pivot order to the recoil pattern, and the record found by GetGunInfo stays cached
 * until the weapon is enabled again.
 */
#include "character/weapons/BaseWeaponScript.h"

#include <algorithm>

#include "character/motor/CharacterMotor.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "character/weapons/WeaponFiring.h"
#include "character/weapons/WeaponHud.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/WeaponSkin.h"
#include "core/session/StorageController.h"
#include "match/controller/GameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace sk {

namespace {

const char* ModeName(ShootBtnMode mode) {
    return mode == ShootBtnMode::ShootOnUp ? "ShootOnUp" : "ShootOnDown";
}

void SetAnimatorBool(Animator* animator, std::string_view name, bool value) {
    // The parameter check lets a weapon whose animator has no such bool go through the same fire
    // cycle.
    if (animator != nullptr && animator->HasParameter(name))
        animator->SetBool(name, value);
}

}  // namespace

// ---- lifecycle ----

void BaseWeaponScript::Awake() {
    // References that are already set are kept, and the rest are looked up. The view, the shot
    // sender and the character are sought up the hierarchy because the weapon hangs below them;
    // sound and animator sit on the weapon itself.
    if (!ownerView)
        ownerView = gameObject().GetComponentInParent<NetworkView>(true);
    if (!shootRPCDelegate)
        shootRPCDelegate = gameObject().GetComponentInParent<IShotSender>(true);
    if (!ownerCharacter)
        ownerCharacter = gameObject().GetComponentInParent<CharacterMotor>(true);
    if (!shootSound)
        shootSound = GetComponent<AudioSource>();
    if (!animator)
        animator = GetComponent<Animator>();
    ammo = MAX_AMMO;
}

void BaseWeaponScript::Start() {
    Debug::Log("START: " + gameObject().name() + " mode=" + ModeName(shootBtnMode));
    if (IsOwner())
        WeaponHud::SetShootButton(shootBtnMode, hasSniperMode);
    RefreshAmmoCounters();
    if (AudioSource* sound = shootSound.Get())
        sound->SetLoop(isLoopSound);
}

void BaseWeaponScript::OnEnable() {
    isReloading = false;
    shotCounter = 0;
    weaponEnabled = true;
    weaponDisabled = false;
    // Dropping the cached record forces a fresh search of the catalogue, and clearing the flag
    // lets a missing record be reported again for this activation.
    gunInfo.Reset();
    gunInfoMissing_ = false;
    // Called for its side effects: it copies the bullet type and fire rate from the record into
    // the weapon.
    GetGunInfo();
    // Activation starts with a full magazine, so a weapon put away by SetEquipped and drawn again
    // is refilled.
    ammo = MAX_AMMO;
    RefreshAmmoCounters();
    if (IsOwner()) {
        const std::string id = GetWeaponId();
        // Owning the view is not enough for the selector icon; the weapon must also belong to our
        // player's character.
        if (const GunInfo* info = GetGunInfo(); info != nullptr && IsLocalPlayersWeapon())
            WeaponHud::SetSelectorWeaponIcon(info->gunIcon);
        if (!id.empty()) {
            const std::string skin = StorageController::GetWeaponSkin(id);
            if (!skin.empty())
                ApplySkin(skin);
        }
        WeaponHud::SetShootButton(shootBtnMode, hasSniperMode);
        WeaponHud::SetCrosshairVisible(showCrosshair);
        if (IsLocalPlayersWeapon())
            WeaponHud::ApplyCamSettings(*this);
    }
    Debug::Log("ENABLE: " + gameObject().name() + " mode=" + ModeName(shootBtnMode));
}

void BaseWeaponScript::OnDisable() {
    isReloading = false;
    shotCounter = 0;
    weaponEnabled = false;
    weaponDisabled = true;
    firing_ = false;
    // Pending coroutines and invokes are cancelled so that nothing scheduled while the weapon was
    // out acts on it after it is put away.
    StopAllCoroutines();
    CancelInvoke();
    if (AudioSource* sound = shootSound.Get())
        sound->Stop();
    if (Animator* own = animator.Get()) {
        SetAnimatorBool(own, "Shoot", false);
        // Returns the animator to its default state, so the next activation does not begin halfway
        // through a shot.
        own->Rebind();
    }
    if (IsOwner())
        ResetCrosshairKick();
}

// ---- the fire cycle ----

void BaseWeaponScript::SetEquipped(bool equipped) {
    // Equipping is nothing but activation: the set-up and clean-up happen in OnEnable and
    // OnDisable.
    gameObject().SetActive(equipped);
}

// Starts the lasting effects of holding the trigger and spawns no bullet; that is Fire's work.
// With an empty magazine firing_ is still set, but sound, flashes and animation stay off.
void BaseWeaponScript::StartFire(float) {
    if (!weaponEnabled)
        return;
    firing_ = true;
    if (isLoopSound && ammo > 0) {
        if (AudioSource* sound = shootSound.Get()) {
            sound->SetLoop(true);
            if (!sound->isPlaying())
                sound->Play();
        }
        MuzzleFlashes(true);
        if (ParticleSystem* shells = shellFX.Get())
            shells->Play();
    }
    if (Animator* own = animator.Get(); own != nullptr && ammo > 0) {
        SetAnimatorBool(own, "Shoot", true);
        // Restarts the state from its beginning, even if it is already playing from an earlier
        // press.
        own->Play("Shoot", -1, 0.0f);
    }
}

void BaseWeaponScript::Fire() {
    if (!weaponEnabled || weaponDisabled || !gameObject().activeInHierarchy())
        return;
    // Tested before any effect, so pulling the trigger on an empty magazine starts a reload
    // without flash or sound.
    if (ammo == 0) {
        Reload();
        return;
    }
    // Looping weapons got their flashes, shells and sound in StartFire; the others play them once
    // per shot here.
    if (!isLoopSound) {
        MuzzleFlashes(true);
        RestartShells();
        if (AudioSource* sound = shootSound.Get())
            sound->PlayOneShot(sound->clip());
    }
    const int pivots = static_cast<int>(bulletPivots.size());
    switch (shootType) {
        case ShootType::ByQueue:
            // Reads the counter before SpawnBulletAtPivot advances it, so the pivot and the recoil
            // step of a shot come from the same number.
            SpawnBulletAtPivot(WeaponFiring::QueuePivot(shotCounter, pivots));
            break;
        case ShootType::AllAtOne:
            for (int i = 0; i < pivots; ++i)
                SpawnBulletAtPivot(i);
            break;
        case ShootType::SingleOne:
            SpawnBulletAtPivot(0);
            break;
    }
    // One round is spent per call, however many bullets leave: AllAtOne with 4 pivots spawns up to
    // 4 and takes ammo from 30 to 29.
    if (IsOwner()) {
        SpendShot();
        WeaponHud::AddCameraRecoil(cameraPunchX, cameraPunchY, cameraPunchZ);
    }
}

void BaseWeaponScript::SpawnBulletAtPivot(int i) {
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    if (i < 0 || i >= static_cast<int>(bulletPivots.size()) || pool == nullptr)
        return;
    // Counts even if the pivot turns out to be gone or the pool gives no bullet, so a queue moves
    // on past a dead pivot. A bad index or a missing pool does not count. From a reset counter,
    // AllAtOne with 4 pivots uses steps 0 to 3, and the next call 4 to 7.
    const int k = shotCounter++;
    const Transform* pivot = bulletPivots[static_cast<std::size_t>(i)].Get();
    if (pivot == nullptr)
        return;
    const bool owner = IsOwner();
    BaseBulletScript* bullet =
        pool->Shoot(bulletType, pivot->position(), ShotRotation(*pivot), ownerView.Get(), owner);
    if (bullet == nullptr)
        return;
    lastBullet = bullet;
    const Vector2 kick = WeaponFiring::RecoilKick(useRecoilPattern, recoilData.get(), k);
    // The kick bends the bullet on all clients, but it moves the crosshair only for the owner.
    if (owner)
        WeaponHud::AddRecoilKick(kick);
    const GunInfo* info = GetGunInfo();
    const Vector3 errorDelta = info != nullptr ? info->errorDelta : Vector3::zero;
    Transform& shot = bullet->transform();
    // Works on the angles the pool has just given the bullet, so it has to follow Shoot. Without a
    // record the error range passed in is zero.
    shot.SetLocalEulerAngles(WeaponFiring::SpreadEuler(shot.localEulerAngles(), kick, errorDelta,
                                                       Random::value(), Random::value()));
    bullet->SetDamage(GetDamage());
}

// A copy shoots straight along its pivot. The owner aims from the pivot at the target point, so a
// muzzle beside the camera still converges on it: pivot (1, 1, 0) and target (0, 1, 10) give
// direction (-1, 0, 10). The pivot's own rotation is the fallback when aiming is switched off or
// no manager is found.
Quaternion BaseWeaponScript::ShotRotation(const Transform& pivot) const {
    if (!IsOwner())
        return Quaternion::LookRotation(pivot.forward());
    if (doNotOvveridePivotDir)
        return pivot.rotation();
    const PlayerWeaponManager* manager = AimingManager();
    if (manager == nullptr)
        return pivot.rotation();
    const Vector3 toTarget = manager->bulletTargetPoint - pivot.position();
    // Closer than 0.0001 (the limit is squared) the difference gives no usable direction to look
    // along.
    if (toTarget.sqrMagnitude() < 1e-8f)
        return pivot.rotation();
    return Quaternion::LookRotation(toTarget);
}

// Spawns at a given pose without recoil, spread or ammo cost, and without advancing the shot
// counter. Returns nullptr when there is no pool or no bullet for the type.
BaseBulletScript* BaseWeaponScript::SpawnProjectile(const Vector3& position,
                                                    const Quaternion& rotation) {
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    if (pool == nullptr)
        return nullptr;
    BaseBulletScript* bullet =
        pool->Shoot(bulletType, position, rotation, ownerView.Get(), IsOwner());
    if (bullet == nullptr)
        return nullptr;
    lastBullet = bullet;
    bullet->SetDamage(GetDamage());
    return bullet;
}

void BaseWeaponScript::SpawnRemoteBullet(Vector3 position, Vector3 eulerAngles, float) {
    BaseBulletScript* bullet = SpawnProjectile(position, Quaternion::Euler(eulerAngles));
    // A sound that is still playing is left to run, so bullets in quick succession do not restart
    // it.
    if (AudioSource* sound = shootSound.Get(); sound != nullptr && !sound->isPlaying())
        sound->Play();
    (void)bullet;
    if (IsOwner())
        RefreshAmmoCounters();
}

void BaseWeaponScript::ThrowProjectile(Vector3, Vector3, float) {}

bool BaseWeaponScript::AddAmmoBonus() {
    // May go above the maximum: with MAX_AMMO 30, 25 rounds and a bonus of 10 give 35. Reload
    // leaves such a magazine alone.
    SetAmmo(ammo + _findedAmmoBonusCount);
    return true;
}

void BaseWeaponScript::StopFire() {
    firing_ = false;
    // The next burst starts again at the first pivot and the first recoil step.
    shotCounter = 0;
    if (isLoopSound) {
        if (AudioSource* sound = shootSound.Get()) {
            // During a reload the loop is just switched off, so the current pass plays out and is
            // not cut short. StartFire turns looping on again.
            if (isReloading)
                sound->SetLoop(false);
            else
                sound->Stop();
        }
    }
    SetAnimatorBool(animator.Get(), "Shoot", false);
    if (isLoopSound) {
        MuzzleFlashes(false);
        StopShells();
    }
    if (IsOwner())
        ResetCrosshairKick();
}

void BaseWeaponScript::Reload() {
    if (IsOwner())
        ResetCrosshairKick();
    // Only a magazine below its maximum reloads (a bonus above it is kept),
    // and a reload in progress is not started again.
    if (ammo >= MAX_AMMO || !ownerView || isReloading)
        return;
    // Marks the reload as running; the rounds arrive in OnReloadFinished. Only the owner sends the
    // call, so a copy that gets here does not send a second one.
    isReloading = true;
    shotCounter = 0;
    if (IsOwner())
        ownerView->RPC("ReloadR", RpcTarget::All);
}

void BaseWeaponScript::OnReloadFinished() {
    isReloading = false;
    shotCounter = 0;
    ammo = MAX_AMMO;
    RefreshAmmoCounters();
    if (!continueSootAfterReload)
        return;
    if (const MonoBehaviour* character = ownerCharacter.Get()) {
        const Animator* body = character->GetComponentInChildren<Animator>();
        // Resumes fire if the character's body is still in its attack state. The weapon's own
        // animator is ruled out because the search through the children may return it instead of
        // the body's.
        if (body != nullptr && body != animator.Get() && body->HasParameter("IsAttack") &&
            body->GetBool("IsAttack"))
            StartFire(0.0f);
    }
}

void BaseWeaponScript::PlayReloadSound() {
    if (AudioSource* sound = shootSound.Get())
        sound->PlayOneShot(reloadSound);
}

void BaseWeaponScript::ReloadIfEmpty() {
    if (IsOwner() && ammo == 0)
        Reload();
}

void BaseWeaponScript::StopFireFromAnimation() {
    StopFire();
}

void BaseWeaponScript::StopSoundAndReload() {
    if (AudioSource* sound = shootSound.Get())
        sound->Stop();
    // Ends the reload without adding rounds, so the magazine stays as it was and Reload can start
    // anew.
    isReloading = false;
}

// ---- records and state ----

GunInfo* BaseWeaponScript::GetGunInfo() {
    // Returns the cached record if there is one. Otherwise it searches the catalogue by the shop
    // item's id, takes the first match and copies its values to the weapon and the item. The
    // pointer refers into the catalogue entry, not to a copy.
    if (GunInfoMB* cached = gunInfo.Get())
        return &cached->gunInfo;
    ShopItem* item = GetShopItem();
    DataModel* model = (*DataModel::instance).Get();
    // Does not count as a missing record: no warning is logged, and a later call can succeed once
    // the item and the catalogue exist.
    if (item == nullptr || model == nullptr)
        return nullptr;
    for (const Handle<GunInfoMB>& entry : model->gunInfos) {
        if (entry && entry->gunInfo.gunId == item->id) {
            gunInfo = entry;
            break;
        }
    }
    if (!gunInfo) {
        // This method runs again for each bullet, so the flag limits the warning to one per
        // activation.
        if (!gunInfoMissing_)
            Debug::LogWarning("No gun record for weapon \"" + item->id +
                              "\": its shots deal no damage");
        gunInfoMissing_ = true;
        return nullptr;
    }
    GunInfo& info = gunInfo->gunInfo;
    info.myShopItem = item;
    bulletType = info.bulletType;
    // A rate of zero or less keeps the duration the weapon already has.
    if (info.GetFireRate() > 0.0f)
        shootDuration = info.GetFireRate();
    item->price = info.price;
    item->icon = info.gunIcon;
    item->isFreeGood = info.isFreeItem;
    return &info;
}

float BaseWeaponScript::GetDamage() {
    const GunInfo* info = GetGunInfo();
    return info != nullptr ? info->GetDamage() : 0.0f;
}

int BaseWeaponScript::GetOwnerViewId() const {
    // -1 stands for a weapon without a view.
    return ownerView ? ownerView->viewId() : -1;
}

std::string BaseWeaponScript::GetWeaponId() const {
    const ShopItem* item = GetShopItem();
    return item != nullptr ? item->id : std::string();
}

ShopItem* BaseWeaponScript::GetShopItem() const {
    return GetComponent<ShopItem>();
}

void BaseWeaponScript::SetAmmo(int value) {
    // Limits the value from below only: -1 becomes 0, while a bonus above MAX_AMMO is kept.
    ammo = std::max(0, value);
}

void BaseWeaponScript::RefillAmmo() {
    ammo = MAX_AMMO;
    RefreshAmmoCounters();
}

// A weapon without a view has no owner here, so it spends no ammo and leaves the HUD alone.
bool BaseWeaponScript::IsOwner() const {
    const NetworkView* view = ownerView.Get();
    return view != nullptr && view->IsMine();
}

void BaseWeaponScript::ApplySkin(std::string_view skinId) {
    const DataModel* model = (*DataModel::instance).Get();
    if (model == nullptr || skinId.empty())
        return;
    const GameObject* skinTemplate = model->GetSkinTemplate(skinId);
    const WeaponSkin* skin =
        skinTemplate != nullptr ? skinTemplate->GetComponent<WeaponSkin>() : nullptr;
    // An unknown skin id, or a template without a WeaponSkin, leaves the present textures in
    // place.
    if (skin == nullptr)
        return;
    for (const Handle<Renderer>& renderer : skinRenderers) {
        if (Renderer* target = renderer.Get())
            target->material()->SetMainTexture(skin->skinTexture);
    }
}

// ---- helpers ----

void BaseWeaponScript::RefreshAmmoCounters() {
    if (!IsOwner())
        return;
    WeaponHud::SetAmmoCount(ammo);
    // The selector shows our own character's weapons, so a gun we own that has no character of
    // ours above it updates the main counter alone.
    if (IsLocalPlayersWeapon())
        WeaponHud::SetSelectorAmmoLabel(ammo);
}

void BaseWeaponScript::ResetCrosshairKick() {
    // A zero kick puts the crosshair back to rest after firing.
    WeaponHud::AddRecoilKick(Vector2(0, 0));
}

void BaseWeaponScript::MuzzleFlashes(bool on) {
    for (const Handle<ParticleSystem>& flash : muzzleFlashes) {
        if (ParticleSystem* system = flash.Get()) {
            if (on)
                system->Play();
            else
                system->Stop();
        }
    }
}

void BaseWeaponScript::RestartShells() {
    if (ParticleSystem* shells = shellFX.Get()) {
        // Clearing and stopping first makes the effect begin anew for each shot, even while the
        // last one is still running.
        shells->Clear();
        shells->Stop();
        shells->Play();
    }
}

void BaseWeaponScript::StopShells() {
    if (ParticleSystem* shells = shellFX.Get()) {
        // Stops the emission first, then removes the shells still in the air, so none are added
        // after the clearing.
        shells->Stop();
        shells->Clear();
    }
}

void BaseWeaponScript::SpendShot() {
    SetAmmo(ammo - 1);
    RefreshAmmoCounters();
}

CharacterMotor* BaseWeaponScript::OwnerCharacter() const {
    // The handle holds a more general type, so the cast yields nullptr for an owner that is not a
    // CharacterMotor.
    return dynamic_cast<CharacterMotor*>(ownerCharacter.Get());
}

const PlayerWeaponManager* BaseWeaponScript::AimingManager() const {
    // A character's weapon aims where its character aims; a vehicle's gun
    // where our player aims.
    if (const auto* own = gameObject().GetComponentInParent<PlayerWeaponManager>(true))
        return own;
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    return ours != nullptr ? ours->playerWeaponManager.Get() : nullptr;
}

bool BaseWeaponScript::IsLocalPlayersWeapon() const {
    const GameController* controller = GameController::Get();
    const CharacterMotor* character = OwnerCharacter();
    // Both sides must exist: without the check, a missing character and a missing player would
    // compare equal as null.
    return controller != nullptr && character != nullptr &&
           controller->OurPlayer.Get() == character;
}

}  // namespace sk

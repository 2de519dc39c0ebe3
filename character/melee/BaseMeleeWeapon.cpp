/*
 * Drives a held melee weapon. A press goes through StartFire to the base class, and the strike
 * itself, reached through Fire, is one line check from the first bullet pivot. Enabling, disabling
 * and weapon switches swap the weapon's clip set in and out of the body animator. Reload raises
 * isInspecting and the Inspect routine lowers it, and while it is up no attack can start.
 */
#include "character/melee/BaseMeleeWeapon.h"

#include "character/animation/CharacterAnimation.h"
#include "character/damage/DamageReciver2.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace sk {

Animator* BaseMeleeWeapon::BodyAnimator() const {
    const CharacterAnimation* animation = GetComponentInParent<CharacterAnimation>(true);
    return animation != nullptr ? animation->animator.Get() : nullptr;
}

void BaseMeleeWeapon::Start() {
    BaseWeaponScript::Start();
    // The character animation picks its clips on every switch; a weapon with
    // clips of its own puts them back after it (it subscribes later).
    if (auto* manager = GetComponentInParent<PlayerWeaponManager>(true))
        manager->WeaponSwitched.Subscribe(*this, [this] {
            // The handler stays subscribed whatever weapon is in hand, so this check keeps a
            // weapon that is not enabled from putting its clips over those of the one drawn.
            if (weaponEnabled)
                ApplyClips();
        });
}

void BaseMeleeWeapon::OnEnable() {
    BaseWeaponScript::OnEnable();
    // The catalogue's record of the weapon, when it has one, sets the blow.
    if (const GunInfo* info = GetGunInfo(); info != nullptr && info->GetDamage() > 0.0f)
        damagePerHit = info->GetDamage();
    StopFire();
    // Clears the flag in case the weapon was put away in the middle of an inspect; left set, it
    // would block StartFire and Reload.
    isInspecting = false;
    ApplyClips();
}

void BaseMeleeWeapon::OnDisable() {
    BaseWeaponScript::OnDisable();
    // Put away: the clips this weapon set give way to the character's own.
    Animator* body = BodyAnimator();
    const CharacterAnimation* animation = GetComponentInParent<CharacterAnimation>(true);
    // The clips are taken back only while this weapon's set is still the one playing. If something
    // else has replaced it by now, that choice stays.
    if (body != nullptr && overrideController &&
        body->runtimeAnimatorController() == overrideController && animation != nullptr &&
        animation->baseController)
        body->SetRuntimeAnimatorController(animation->baseController);
}

void BaseMeleeWeapon::ApplyClips() {
    Animator* body = BodyAnimator();
    if (body != nullptr && overrideController &&
        body->runtimeAnimatorController() != overrideController)
        body->SetRuntimeAnimatorController(overrideController);
}

void BaseMeleeWeapon::StartFire(float strength) {
    if (isInspecting)
        return;
    BaseWeaponScript::StartFire(strength);
}

void BaseMeleeWeapon::Fire() {
    Debug::Log("KNIFE PushBullet");
    if (weaponEnabled && !weaponDisabled)
        MeleeHitCheck();
}

void BaseMeleeWeapon::SpawnBulletAtPivot(int) {}

void BaseMeleeWeapon::Reload() {
    CharacterAnimation* animation = GetComponentInParent<CharacterAnimation>(true);
    if (isInspecting || animation == nullptr)
        return;
    // Raised before the routine starts, so a second press during the inspect returns above and
    // cannot start another timer.
    isInspecting = true;
    animation->PlayInspectKnife();
    StartCoroutine(
        Inspect(inspectClip.length > 0.0f ? inspectClip.length : kDefaultInspectSeconds));
}

Routine BaseMeleeWeapon::Inspect(float seconds) {
    co_await WaitForSeconds{seconds};
    isInspecting = false;
}

void BaseMeleeWeapon::MeleeHitCheck() {
    if (!weaponEnabled || weaponDisabled || !gameObject().activeInHierarchy())
        return;
    // The sound comes before the pivot and hit checks, so a strike that misses is heard too.
    if (AudioSource* sound = shootSound.Get())
        sound->PlayOneShot(sound->clip());
    const Transform* pivot = bulletPivots.empty() ? nullptr : bulletPivots.front().Get();
    if (pivot == nullptr)
        return;
    const Vector3 from = pivot->position();
    Vector3 direction = pivot->forward();
    // The owner strikes where it aims; the others along the blade.
    if (const PlayerWeaponManager* manager = IsOwner() ? AimingManager() : nullptr) {
        // An aim point within 0.0001 m of the pivot gives no usable direction, so the blade's
        // forward stays. Otherwise only the direction counts: from the origin with an aim point at
        // (0, 0, 10), the line still ends at (0, 0, 1.4).
        const Vector3 toAim = manager->bulletTargetPoint - from;
        if (toAim.sqrMagnitude() > 1e-8f)
            direction = toAim.normalized();
    }
    RaycastHit hit;
    if (!Physics::Linecast(from, from + direction * kReach, hit, hitLayers,
                           QueryTriggerInteraction::Collide) ||
        !hit.collider)
        return;
    // Only the first collider on the line is looked at, so a wall without a receiver shields
    // whoever stands behind it.
    DamageReciver2* receiver = hit.collider->gameObject().GetComponent<DamageReciver2>();
    if (receiver == nullptr)
        return;
    if (hit.collider->gameObject().CompareTag("BodyPart")) {
        if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance())
            pool->ShowBodyImpact(hit.point, hit.normal);
    }
    if (IsOwner())
        receiver->Damage(damagePerHit, GetOwnerViewId());
}

}  // namespace sk

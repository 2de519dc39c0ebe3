#include "match/replay/ReplayDummyController.h"

#include "character/weapons/BaseWeaponScript.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"

namespace sk {

namespace {

void SetFloatIfAny(Animator& a, const char* name, float value) {
    if (a.HasParameter(name))
        a.SetFloat(name, value);
}

void SetBoolIfAny(Animator& a, const char* name, bool value) {
    if (a.HasParameter(name))
        a.SetBool(name, value);
}

// A short looping spray of sparks at the muzzle while the dummy shoots.
void AddMuzzleFlash(BaseWeaponScript& weapon) {
    // The first bullet pivot is used; an empty list or a pivot that is gone falls back to the
    // weapon's own transform.
    Transform* muzzle =
        !weapon.bulletPivots.empty() ? weapon.bulletPivots.front().Get() : &weapon.transform();
    if (muzzle == nullptr)
        muzzle = &weapon.transform();
    GameObject& flash = GameObject::Create(ReplayDummyController::kMuzzleFlash);
    flash.SetActive(false);  // set up before it wakes: it waits for a shot
    flash.transform().SetParent(muzzle, false);
    ParticleSystem& sparks = flash.AddComponent<ParticleSystem>();
    ParticleSystemMainModule& main = sparks.main();
    main.loop = true;
    main.playOnAwake = false;
    main.duration = 0.1f;
    main.startLifetime = 0.06f;
    main.startSpeed = 3.0f;
    main.startSize = 0.12f;
    main.startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
    main.maxParticles = 12;
    // 60 sparks a second living 0.06 s each make about 4 at a time, well under maxParticles.
    sparks.emission().rateOverTime = 60.0f;
    sparks.shape().angle = 10.0f;
    sparks.shape().radius = 0.02f;
    flash.SetActive(true);
}

}  // namespace

bool ReplayDummyController::Carries(const std::string& weaponId) const {
    for (const Handle<BaseWeaponScript>& handle : allWeapons) {
        if (const BaseWeaponScript* weapon = handle.Get();
            weapon && weapon->GetWeaponId() == weaponId)
            return true;
    }
    return false;
}

void ReplayDummyController::CarryWeapon(const GameObject& weaponTemplate) {
    const BaseWeaponScript* original = weaponTemplate.GetComponent<BaseWeaponScript>();
    if (original == nullptr || Carries(original->GetWeaponId()))
        return;
    Transform* holder = weaponHolder.Get();
    GameObject* copied = nullptr;
    if (holder != nullptr) {
        // Copied under a hidden hand, so the weapon does not wake as if drawn.
        const bool wasActive = holder->gameObject().activeSelf();
        holder->gameObject().SetActive(false);
        copied = &Object::Instantiate(weaponTemplate, holder, false);
        // Must be off before the hand gets its old state back, or an active hand would wake the
        // copy.
        copied->SetActive(false);
        holder->gameObject().SetActive(wasActive);
    } else {
        copied = &Object::Instantiate(weaponTemplate, &transform(), false);
        copied->SetActive(false);
    }
    GameObject& copy = *copied;
    BaseWeaponScript* weapon = copy.GetComponent<BaseWeaponScript>();
    if (weapon == nullptr)
        return;
    // The search has to include inactive children, because the copy is switched off by now. A
    // weapon with particles of its own gets no extra flash.
    if (!weapon->IsMelee() && copy.GetComponentsInChildren<ParticleSystem>(true).empty())
        AddMuzzleFlash(*weapon);
    allWeapons.emplace_back(weapon);
}

void ReplayDummyController::ApplyFrame(float spineX, const EntityFrame& frame) {
    Animator* a = animator.Get();
    if (frame.isDead) {
        // Once dead, the dummy keeps its death for the rest of the playback.
        if (a != nullptr && a->HasParameter("Death_b") && !a->GetBool("Death_b")) {
            a->SetBool("Death_b", true);
            a->Play("Death.Death");
        }
        return;
    }
    // These are world angles: the pitch is the argument, not frame.spineRotationX, and the yaw is
    // the dummy's own, so the body must be turned before this call.
    if (Transform* spine = topBody.Get())
        spine->SetEulerAngles({spineX, transform().eulerAngles().y, 0.0f});
    if (a != nullptr) {
        SetFloatIfAny(*a, "Speed_f", frame.animSpeed);
        SetBoolIfAny(*a, "IsAttack", frame.isAttack);
        // A reload can span many samples; playing it only when the layer is in another state keeps
        // it from starting over at each one. A negative index means there is no such layer.
        const int top = a->GetLayerIndex("TopMovement");
        if (frame.isReload && top >= 0 && !a->GetCurrentAnimatorStateInfo(top).IsName("Reload"))
            a->Play("TopMovement.Reload");
        if (frame.isHit && a->HasParameter("Hit"))
            a->SetTrigger("Hit");
    }
    ShowWeapon(frame.weaponId, frame.weaponSkinId);
    SetShootingEffects(frame.isShooting);
}

void ReplayDummyController::ShowWeapon(const std::string& weaponId, const std::string& skinId) {
    if (weaponId.empty())
        return;
    BaseWeaponScript* shown = shownWeapon.Get();
    if (shown == nullptr || shown->GetWeaponId() != weaponId) {
        // An id that no carried weapon has leaves this null, with the carried copies hidden.
        shownWeapon = nullptr;
        for (const Handle<BaseWeaponScript>& handle : allWeapons) {
            BaseWeaponScript* weapon = handle.Get();
            if (weapon == nullptr)
                continue;
            const bool match = weapon->GetWeaponId() == weaponId;
            weapon->gameObject().SetActive(match);
            if (match)
                shownWeapon = weapon;
        }
        // Forgets the last skin so the new weapon gets its own: if both use the same skin id, the
        // check below would otherwise skip it.
        shownSkinId.clear();
    }
    if (BaseWeaponScript* weapon = shownWeapon.Get();
        weapon != nullptr && !skinId.empty() && skinId != shownSkinId) {
        weapon->ApplySkin(skinId);
        shownSkinId = skinId;
    }
}

void ReplayDummyController::SetShootingEffects(bool shooting) {
    BaseWeaponScript* weapon = shownWeapon.Get();
    // Acts on a change of state only. With no weapon shown the state is not updated, so the change
    // is still pending when one appears.
    if (weapon == nullptr || shooting == isShootingShown)
        return;
    AudioSource* audio = weapon->GetComponent<AudioSource>();
    std::vector<ParticleSystem*> particles = weapon->GetComponentsInChildren<ParticleSystem>(true);
    if (shooting) {
        if (audio != nullptr) {
            if (weapon->isLoopSound)
                audio->SetLoop(true);
            if (!audio->isPlaying())
                audio->Play();
        }
        for (ParticleSystem* p : particles)
            p->Play();
    } else {
        // A sound that does not loop is left to play out.
        if (audio != nullptr && weapon->isLoopSound)
            audio->Stop();
        for (ParticleSystem* p : particles)
            p->Stop();
    }
    isShootingShown = shooting;
}

void ReplayDummyController::SetDummyVisible(bool visible) {
    // Switches the head objects only; the rest of the dummy is untouched.
    for (const Handle<GameObject>& handle : headObjects) {
        if (GameObject* object = handle.Get())
            object->SetActive(visible);
    }
}

}  // namespace sk

#include "match/replay/ReplayDummyController.h"

#include "character/weapons/BaseWeaponScript.h"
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

}  // namespace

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
    if (Transform* spine = topBody.Get())
        spine->SetEulerAngles({spineX, transform().eulerAngles().y, 0.0f});
    if (a != nullptr) {
        SetFloatIfAny(*a, "Speed_f", frame.animSpeed);
        SetBoolIfAny(*a, "IsAttack", frame.isAttack);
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
        if (audio != nullptr && weapon->isLoopSound)
            audio->Stop();
        for (ParticleSystem* p : particles)
            p->Stop();
    }
    isShootingShown = shooting;
}

void ReplayDummyController::SetDummyVisible(bool visible) {
    for (const Handle<GameObject>& handle : headObjects) {
        if (GameObject* object = handle.Get())
            object->SetActive(visible);
    }
}

}  // namespace sk

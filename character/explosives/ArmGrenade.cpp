/*
 * Runs a thrown grenade's fuse and beeps side by side; the fuse or a collision leads to Explode,
 * which stops both, deals the blast and gives the copy back.
 */
#include "character/explosives/ArmGrenade.h"

#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/engine/GameObject.h"

namespace sk {

void ArmGrenade::Throw(float speed, float torque) {
    BaseGrenade::Throw(speed, torque);
    if (!explodeOnContact)
        Invoke("Explode", lifeTime);
    if (beeping_.running())
        StopCoroutine(beeping_);
    beeping_ = StartCoroutine(Beep());
}

Routine ArmGrenade::Beep() {
    float at = 0.0f;
    for (float beep : kBeeps) {
        if (beep > at) {
            // `kBeeps` holds times since the throw, so the wait is the difference: from 0.4 to
            // 0.55 it is 0.15 s.
            co_await WaitForSeconds{beep - at};
            at = beep;
        }
        if (AudioSource* audio = audioSource.Get())
            audio->Play();
    }
}

void ArmGrenade::ShowBlast(BulletType blast) {
    if (WeaponsPoolManager* pool = WeaponsPoolManager::Instance())
        pool->ShowSurfaceImpact(transform().position(), Vector3(0, 1, 0), blast);
}

void ArmGrenade::Explode() {
    if (!gameObject().activeInHierarchy())
        return;
    if (beeping_.running())
        StopCoroutine(beeping_);
    Defuse();
    ShowBlast(type);
    DealAreaDamage();
    // Last, since the steps above need this flight's position and thrower.
    RecycleSelf();
}

}  // namespace sk

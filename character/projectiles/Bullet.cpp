/*
 * Flies a pooled shell with a coroutine that starts on enable and stops on disable, so a reused
 * shell begins a fresh flight. It ends in Explode, at the hit point or at the end of its range.
 */
#include "character/projectiles/Bullet.h"

#include "core/pool/ObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

namespace sk {

void Bullet::OnEnable() {
    if (gameObject().activeInHierarchy())
        StartCoroutine(Fly());
}

void Bullet::OnDisable() {
    StopAllCoroutines();
}

Routine Bullet::Fly() {
    Vector3 previous = transform().position();
    float travelled = 0.0f;
    while (travelled < shootDistance) {
        const float step = shootSpeed * Time::deltaTime();
        Transform& t = transform();
        t.SetPosition(t.position() + t.forward() * step);
        travelled += step;
        RaycastHit hit;
        // Tests the whole stretch covered this frame, so a thin wall is not skipped: 100 units per
        // second over 0.02 s is 2 units.
        if (Physics::Linecast(previous, t.position(), hit, Physics::AllLayers)) {
            Explode(hit.point);
            co_return;
        }
        previous = t.position();
        co_await NextFrame{};
    }
    Explode(transform().position());
}

void Bullet::Explode(const Vector3& point) {
    if (GameObject* explosion = explosionTemplate.Get())
        ObjectPool::Spawn(explosion, point, Quaternion::identity);
    ObjectPool::Recycle(&gameObject());
}

}  // namespace sk

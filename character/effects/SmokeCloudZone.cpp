/*
 * Ages a pooled smoke cloud, eats it away from the bottom up and lets blasts and bullets clear
 * holes in it. Changes to particles follow one path: ReadParticles copies them into
 * particleBuffer, the caller edits the copy, and SetParticles writes it back. Enabled clouds
 * register themselves in a shared list, through which a ray can reach them all.
 */
#include "character/effects/SmokeCloudZone.h"

#include <algorithm>

#include "core/pool/PoolShortcuts.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/SphereCollider.h"

namespace sk {

// The enabled clouds. Handles are kept rather than pointers, so a cloud that was destroyed reads
// as empty.
WorldStatic<std::vector<Handle<SmokeCloudZone>>> SmokeCloudZone::active_;

namespace {

constexpr float kMinDirectionLength = 0.00001f;
constexpr float kDeadFade = 0.01f;

// The segment from `origin` along the unit `direction` for `length` passes
// within `radius` of `center`.
bool SegmentNear(Vector3 origin, Vector3 direction, float length, Vector3 center, float radius) {
    // Clamping picks the segment's nearest point. From the origin along x for 10, a centre at (12,
    // 1, 0) gives t = 10 and a squared distance of 5: inside radius 3, outside radius 2.
    const float t = Mathf::Clamp(Vector3::Dot(center - origin, direction), 0.0f, length);
    return (origin + direction * t - center).sqrMagnitude() <= radius * radius;
}

Vector3 Normalised(Vector3 direction) {
    // A direction too short to normalise becomes zero, which shrinks the ray to its origin.
    return direction.magnitude() < kMinDirectionLength ? Vector3::zero : direction.normalized();
}

}  // namespace

ParticleSystem* SmokeCloudZone::System() {
    if (!smokeParticleSystem)
        smokeParticleSystem = GetComponent<ParticleSystem>();
    return smokeParticleSystem.Get();
}

void SmokeCloudZone::Start() {
    System();
    SphereCollider* sphere = GetComponent<SphereCollider>();
    if (sphere == nullptr)
        sphere = &gameObject().AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    // The collider takes smokeRadius once, here; a later change to the field does not resize it.
    sphere->SetRadius(smokeRadius);
}

void SmokeCloudZone::OnEnable() {
    // A cloud taken from the pool again starts over.
    Restart();
    std::vector<Handle<SmokeCloudZone>>& active = *active_;
    std::erase_if(active, [](const Handle<SmokeCloudZone>& zone) { return !zone; });
    active.emplace_back(this);
}

void SmokeCloudZone::OnDisable() {
    std::erase_if(*active_, [this](const Handle<SmokeCloudZone>& zone) {
        return !zone || zone.Get() == this;
    });
}

void SmokeCloudZone::Restart() {
    isDissipating = false;
    age = 0.0f;
    dissipationProgress = 0.0f;
    if (ParticleSystem* system = System())
        system->Play();
}

void SmokeCloudZone::Update() {
    age += Time::deltaTime();
    // With a start at 10 and a lifetime of 15, age 12 gives a progress of 0.4. When the lifetime
    // is not longer than the start, the division is skipped and progress stays as it was.
    if (age >= startDissipationAfter) {
        isDissipating = true;
        if (smokeLifetime > startDissipationAfter)
            dissipationProgress = Mathf::Clamp01((age - startDissipationAfter) /
                                                 (smokeLifetime - startDissipationAfter));
        Dissipate();
    } else if (isDissipating) {
        Dissipate();
    }
    if (age >= smokeLifetime) {
        // Emptied before it goes back to the pool, so no old particles wait there for the next
        // use.
        if (ParticleSystem* system = System())
            system->Clear();
        PoolShortcuts::Recycle(&gameObject());
    }
}

int SmokeCloudZone::ReadParticles() {
    ParticleSystem* system = System();
    if (system == nullptr)
        return 0;
    const std::size_t capacity =
        static_cast<std::size_t>(std::max(system->main().maxParticles, system->particleCount()));
    // The buffer only grows and is reused between calls. Entries beyond the returned count are
    // leftovers, so callers must stop at the count.
    if (particleBuffer.size() < capacity)
        particleBuffer.resize(capacity);
    return system->GetParticles(particleBuffer);
}

Vector3 SmokeCloudZone::WorldPosition(const Particle& particle) const {
    // Uses the handle that System() fills; callers run ReadParticles first, which sees to that.
    const ParticleSystem* system = smokeParticleSystem.Get();
    if (system != nullptr && system->main().simulationSpace == ParticleSystemSimulationSpace::Local)
        return system->transform().TransformPoint(particle.position);
    return particle.position;
}

void SmokeCloudZone::Dissipate() {
    // A count of 0 also covers a missing particle system, so smokeParticleSystem can be used
    // directly below.
    const int count = ReadParticles();
    if (count == 0)
        return;
    // A plane rising from the bottom of the sphere to its top.
    const float cut =
        (transform().position().y - smokeRadius) + 2.0f * smokeRadius * dissipationProgress;
    for (int i = 0; i < count; ++i) {
        Particle& particle = particleBuffer[static_cast<std::size_t>(i)];
        const float y = WorldPosition(particle).y;
        if (y >= cut)
            continue;
        // With a fadeZone of 2, a particle 0.5 below the cut gets f = 0.75: alpha 200 becomes 150,
        // then 112 if it is still 0.5 below on the next frame. Without a fade zone it drops to 0
        // at once.
        const float f = fadeZone > 0.0f ? Mathf::Clamp01(1.0f - (cut - y) / fadeZone) : 0.0f;
        // Cut down, so the fade compounds frame after frame.
        particle.startColor.a =
            static_cast<std::uint8_t>(static_cast<float>(particle.startColor.a) * f);
        if (f <= kDeadFade)
            particle.remainingLifetime = 0.0f;
    }
    smokeParticleSystem->SetParticles(particleBuffer, count);
}

void SmokeCloudZone::ClearSmokeInSphere(Vector3 center, float radius) {
    const int count = ReadParticles();
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i) {
        Particle& particle = particleBuffer[static_cast<std::size_t>(i)];
        // Ending the lifetime kills the particle through the system's own ageing instead of
        // removing it from the buffer.
        if (Vector3::Distance(WorldPosition(particle), center) <= radius)
            particle.remainingLifetime = 0.0f;
    }
    smokeParticleSystem->SetParticles(particleBuffer, count);
}

void SmokeCloudZone::ClearSmokeAlongRay(Vector3 origin, Vector3 direction, float length) {
    // The direction must have unit length for t below to be a distance comparable with length.
    const Vector3 unit = Normalised(direction);
    const int count = ReadParticles();
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i) {
        Particle& particle = particleBuffer[static_cast<std::size_t>(i)];
        const Vector3 position = WorldPosition(particle);
        const float t = Vector3::Dot(position - origin, unit);
        // Particles behind the origin or past the end of the ray are kept, even when they lie
        // close to its line.
        if (t < 0.0f || t > length)
            continue;
        if (Vector3::Distance(position, origin + unit * t) <= kBulletClearRadius)
            particle.remainingLifetime = 0.0f;
    }
    smokeParticleSystem->SetParticles(particleBuffer, count);
}

std::vector<SmokeCloudZone*> SmokeCloudZone::Active() {
    // Builds a separate list, so callers do not walk active_ itself, which enabling or disabling a
    // cloud changes.
    std::vector<SmokeCloudZone*> out;
    for (const Handle<SmokeCloudZone>& zone : *active_) {
        if (SmokeCloudZone* live = zone.Get())
            out.push_back(live);
    }
    return out;
}

void SmokeCloudZone::ClearAlongRayInAll(Vector3 origin, Vector3 direction, float length) {
    const Vector3 unit = Normalised(direction);
    for (SmokeCloudZone* zone : Active()) {
        // A cheap test against the whole cloud first, so the particles of clouds the ray misses
        // are never copied.
        if (SegmentNear(origin, unit, length, zone->transform().position(), zone->smokeRadius))
            zone->ClearSmokeAlongRay(origin, unit, length);
    }
}

}  // namespace sk

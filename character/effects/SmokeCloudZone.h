#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/ParticleSystem.h"

namespace sk {

// The cloud of a smoke grenade: a trigger sphere on the smoke layer that sight
// tests see, particles that dissipate from the bottom up over the last
// seconds of its life, and holes cut by blasts and bullets. It goes back to
// its pool at `smokeLifetime` and starts over each time it is taken again.
class SmokeCloudZone : public MonoBehaviour {
public:
    // Bullets clear the particles within this distance of their line.
    static constexpr float kBulletClearRadius = 0.4f;

    Handle<ParticleSystem> smokeParticleSystem;  // the one on this object when unset
    float smokeRadius = 5.0f;
    float smokeLifetime = 14.0f;
    float startDissipationAfter = 10.0f;
    float fadeZone = 1.5f;
    std::vector<Particle> particleBuffer;
    float age = 0.0f;
    float dissipationProgress = 0.0f;
    bool isDissipating = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Every particle within `radius` of `center` dies.
    void ClearSmokeInSphere(Vector3 center, float radius);
    // Every particle within kBulletClearRadius of the segment from `origin`
    // along `direction` (normalised here) for `length` dies.
    void ClearSmokeAlongRay(Vector3 origin, Vector3 direction, float length);
    // Back to a fresh cloud: age and progress 0, particles playing.
    void Restart();

    // The clouds of this world that are out now.
    static std::vector<SmokeCloudZone*> Active();
    // Clears along the segment in every cloud whose sphere it passes.
    static void ClearAlongRayInAll(Vector3 origin, Vector3 direction, float length);

private:
    void Dissipate();
    // The live particles into particleBuffer; their count.
    int ReadParticles();
    // A particle's position in the world.
    Vector3 WorldPosition(const Particle& particle) const;
    ParticleSystem* System();

    static WorldStatic<std::vector<Handle<SmokeCloudZone>>> active_;
};

}  // namespace sk

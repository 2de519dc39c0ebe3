#include "content/effects/EffectTemplates.h"

#include <mutex>

#include "character/damage/CombatLayers.h"
#include "character/effects/DamageZome.h"
#include "character/effects/Explosion.h"
#include "character/effects/MolotovFireZone.h"
#include "character/effects/SmokeCloudZone.h"
#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace sk {

namespace {

constexpr int kIgnoreRaycastLayer = 2;

// One row of the blast table. The strings are bare pointers that get copied into the registered
// builder, so they must live as long as the program, as literals and the class's constants do.
struct Blast {
    const char* name;
    Color colour;
    float size;  // metres across at full size
    const char* sound;
};

// Serves all four blasts; only colour, size and sound vary. The same colour goes to the particles
// and to the box, so a row is changed in one place.
void BuildBlast(GameObject& root, const Blast& blast) {
    auto& explosion = root.AddComponent<Explosion>();
    explosion.duration = EffectTemplates::kBlastSeconds;
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.main().loop = false;
    particles.main().duration = 0.3f;
    particles.main().startLifetime = 0.8f;
    particles.main().startSpeed = 6.0f;
    particles.main().startColor = blast.colour;
    // In world space, particles already in flight keep their own path when the root moves or
    // changes scale.
    particles.main().simulationSpace = ParticleSystemSimulationSpace::World;
    // With no steady rate, the burst at time zero is the only source of particles.
    particles.emission().rateOverTime = 0.0f;
    particles.emission().bursts = {ParticleSystemBurst{0.0f, 40, 1, 0.01f}};
    particles.shape().shapeType = ParticleSystemShapeType::Sphere;
    particles.shape().radius = 0.3f;
    auto& sound = root.AddComponent<AudioSource>();
    sound.SetClip(AudioClip(blast.sound, 1.5f));
    sound.SetSpatialBlend(1.0f);
    // The box is a cube: a size of 4 gives 4 metres along each axis.
    StandInModels::AddBox(root, Vector3(blast.size, blast.size, blast.size),
                          StandInModels::ColorMaterial(blast.colour));
}

void BuildSmoke(GameObject& root) {
    // Sight tests see the cloud; bullets fly through it (CombatLayers).
    root.SetLayer(CombatLayers::kSmoke);
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.main().loop = true;
    particles.main().duration = 10.0f;
    particles.main().startLifetime = 6.0f;
    particles.main().startSpeed = 0.4f;
    particles.main().startSize = 2.5f;
    particles.main().startColor = Color(0.8f, 0.8f, 0.8f, 0.9f);
    particles.main().maxParticles = 400;
    particles.main().simulationSpace = ParticleSystemSimulationSpace::World;
    // At 40 a second and 6 seconds of life, about 240 particles are alive once the cloud has
    // filled, which stays under the cap of 400. Raise the rate or the lifetime and the cap may cut
    // the cloud thin.
    particles.emission().rateOverTime = 40.0f;
    particles.shape().shapeType = ParticleSystemShapeType::Sphere;
    particles.shape().radius = 3.5f;
    auto& smoke = root.AddComponent<SmokeCloudZone>();
    smoke.smokeParticleSystem = &particles;
    auto& sphere = root.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    // The radius is read from the zone script, so the script must be added before this line. The
    // particle radius above is a number of its own and does not follow it.
    sphere.SetRadius(smoke.smokeRadius);
    auto& hiss = root.AddComponent<AudioSource>();
    hiss.SetClip(AudioClip("smoke_hiss", 3.0f));
    hiss.SetSpatialBlend(1.0f);
}

void BuildFire(GameObject& root) {
    root.AddComponent<MolotovFireZone>();
    // What stands in the fire hears it through this trigger (a chicken burns);
    // on "Ignore Raycast" so bullets and sight tests pass through the flames.
    root.SetTag(EffectTemplates::kMolotovFireTag);
    root.SetLayer(kIgnoreRaycastLayer);
    // The unit sphere; the zone's scale grows it with the fire's radius.
    auto& zone = root.AddComponent<SphereCollider>();
    zone.SetIsTrigger(true);
    zone.SetRadius(1.0f);
    auto& flames = root.AddComponent<ParticleSystem>();
    flames.main().startLifetime = 0.8f;
    flames.main().startSpeed = 1.5f;
    flames.main().startColor = Color(1.0f, 0.45f, 0.1f, 1.0f);
    // About 48 flames are alive at once: 60 a second, each living 0.8 seconds.
    flames.emission().rateOverTime = 60.0f;
    flames.shape().shapeType = ParticleSystemShapeType::Hemisphere;
    // Unit radius again, to match the trigger and the disc; changing one of the three alone would
    // make the fire look larger or smaller than it is.
    flames.shape().radius = 1.0f;
    auto& crackle = root.AddComponent<AudioSource>();
    crackle.SetClip(AudioClip("fire_loop", 2.0f));
    crackle.SetLoop(true);
    crackle.SetSpatialBlend(1.0f);
    // The unit disc of fire; the zone scales it to its radius.
    StandInModels::AddBox(root, Vector3(2.0f, 0.05f, 2.0f),
                          StandInModels::ColorMaterial(Color(1.0f, 0.35f, 0.05f, 0.8f)));
}

void BuildDamageZone(GameObject& root) {
    // Only the trigger flag is set: the box keeps its default size.
    root.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& zone = root.AddComponent<DamageZome>();
    zone.damagePeriod = 1.0f;
    zone.damageVal = 10.0f;
}

}  // namespace

// May be called repeatedly and from several threads: the first call registers, and the others wait
// for it and then do nothing.
void EffectTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        const Blast blasts[] = {
            {kGrenadeExplosion, Color(1.0f, 0.6f, 0.15f, 1.0f), 4.0f, "explosion_grenade"},
            {kMissileExplosion, Color(1.0f, 0.45f, 0.1f, 1.0f), 5.0f, "explosion_missile"},
            {kMolotovExplosion, Color(1.0f, 0.3f, 0.05f, 1.0f), 2.0f, "glass_break"},
            {kPresentExplosion, Color(0.9f, 0.2f, 0.6f, 1.0f), 3.0f, "explosion_present"},
        };
        // The row is captured by copy because the table is a local that is gone when this lambda
        // ends. A captured reference would dangle by the time a builder ran later.
        for (const Blast& blast : blasts)
            TemplateLibrary::RegisterBuilder(
                blast.name, [blast](GameObject& root) { BuildBlast(root, blast); });
        TemplateLibrary::RegisterBuilder(kSmokeCloud, &BuildSmoke);
        TemplateLibrary::RegisterBuilder(kMolotovFire, &BuildFire);
        TemplateLibrary::RegisterBuilder(kDamageZone, &BuildDamageZone);
    });
}

}  // namespace sk

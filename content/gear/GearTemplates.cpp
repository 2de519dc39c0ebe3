/*
 * Equips a character object with its jetpack and its footstep sounds. Both Add methods put the
 * script on the character's root and the things it drives on child objects, then store these in
 * the script's fields. Step clips are named by a pattern from the surface's name, and the table of
 * surfaces is keyed by the same tags the ground colliders wear.
 */
#include "content/gear/GearTemplates.h"

#include <string>

#include "character/jetpack/JetPack.h"
#include "character/motor/CharacterMotor.h"
#include "content/gear/GroundSurfaces.h"
#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CharacterController.h"

namespace sk {

namespace {

// The child is made in its parent's own world and attached without keeping its world position, so
// `at` is read in the parent's space.
GameObject& Child(Transform& parent, const std::string& name, Vector3 at) {
    GameObject& child = parent.gameObject().world().CreateGameObject(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

// Gives three variants per surface: "grass" yields step_grass_1 to step_grass_3. The footstep test
// cuts the surface out of that name, after the first five characters and before the last
// underscore, so the pattern has to hold.
std::vector<FootstepClip> Clips(const std::string& surface, float pitch) {
    std::vector<FootstepClip> clips;
    for (int i = 1; i <= 3; ++i)
        clips.push_back(
            {AudioClip("step_" + surface + "_" + std::to_string(i), 0.25f), pitch, 0.8f});
    return clips;
}

ParticleSystem& Flame(Transform& nozzle) {
    auto& flame = nozzle.gameObject().AddComponent<ParticleSystem>();
    flame.main().loop = true;
    // The flame does not start by itself with its object; it waits until something plays it.
    flame.main().playOnAwake = false;
    flame.main().duration = 1.0f;
    flame.main().startLifetime = 0.3f;
    flame.main().startSpeed = 3.0f;
    flame.main().startSize = 0.15f;
    flame.main().startColor = Color(1.0f, 0.55f, 0.1f, 1.0f);
    flame.main().simulationSpace = ParticleSystemSimulationSpace::World;
    flame.emission().rateOverTime = 60.0f;
    flame.shape().shapeType = ParticleSystemShapeType::Cone;
    flame.shape().radius = 0.03f;
    // The nozzles point down: the flames leave along their forward.
    nozzle.SetLocalEulerAngles({90, 0, 0});
    return flame;
}

}  // namespace

// Ground tagged "Untagged" has no row here, and DefaultClips stands apart from this table.
std::vector<SurfaceFootstep> GearTemplates::Surfaces() {
    return {
        {GroundSurfaces::kGrass, Clips("grass", 1.0f)},
        {GroundSurfaces::kStone, Clips("stone", 1.0f)},
        {GroundSurfaces::kWood, Clips("wood", 1.05f)},
        {GroundSurfaces::kMetal, Clips("metal", 0.95f)},
    };
}

std::vector<FootstepClip> GearTemplates::DefaultClips() {
    return Clips("default", 1.0f);
}

JetPack& GearTemplates::AddJetPack(GameObject& root, Transform& back) {
    auto& jetpack = root.AddComponent<JetPack>();
    GameObject& pack = Child(back, "JetPack", {0, 0.05f, -0.22f});
    StandInModels::AddBox(pack, {0.3f, 0.34f, 0.12f},
                          StandInModels::ColorMaterial(Color(0.35f, 0.37f, 0.4f, 1.0f)));
    jetpack.jetpackObjects.emplace_back(&pack);
    // The flames hang beside the pack, so copies show them with the pack hidden.
    for (float side : {-0.09f, 0.09f}) {
        // The loop mirrors the nozzles about the back's middle, 0.09 to either side. Both hang on
        // `back`, not on the pack.
        GameObject& nozzle = Child(back, "JetFlame", {side, -0.15f, -0.24f});
        jetpack.jetFlames.emplace_back(&Flame(nozzle.transform()));
    }
    return jetpack;
}

FootstepSurfaceController& GearTemplates::AddFootsteps(GameObject& root) {
    AudioSource& audio =
        Child(root.transform(), "SurfaceFootsteps", {0, 0, 0}).AddComponent<AudioSource>();
    audio.SetPlayOnAwake(false);
    audio.SetSpatialBlend(1.0f);
    auto& steps = root.AddComponent<FootstepSurfaceController>();
    // The controller is looked up once, here, so `root` must have its CharacterController before
    // this call.
    steps.characterController = root.GetComponent<CharacterController>();
    steps.footstepAudio = &audio;
    steps.surfaces = Surfaces();
    steps.defaultClips = DefaultClips();
    return steps;
}

}  // namespace sk

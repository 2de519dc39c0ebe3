#pragma once

#include <array>
#include <memory>

namespace sk {

class AnimatorController;
class GameObject;
class TemplateLibrary;
class World;

// The templates of the creatures that are no bots: the three bodyguards of
// the catalogue (a humanoid stand-in each, a body-part trigger that bullets
// hit, a character controller, the smoothed transform stream for the other
// clients' copies, and an animator whose attack strikes through
// "AttackEvent"); the map's chicken that `ChickenSpawner` places, with its
// feathers and burnt remains; and a swarm of butterflies for a map.
class CreatureTemplates {
public:
    // Named as the catalogue names its bodyguard items' templates.
    static constexpr std::array<const char*, 3> kBodyguards{
        "Bodyguard_guard_rooster", "Bodyguard_guard_eagle", "Bodyguard_guard_robot"};
    // The name `ChickenSpawner` instantiates.
    static constexpr const char* kChicken = "0_ChickenNPS";
    static constexpr const char* kButterflySwarm = "ButterflySwarm";
    // The strike of one attack cycle (seconds into the clip) and its length.
    static constexpr float kAttackClipLength = 0.9f;
    static constexpr float kAttackStrikeTime = 0.45f;

    // The bodyguard animator: states "Idle", "Run", "Attack", "Die"; bool "Attack".
    static std::shared_ptr<AnimatorController> BodyguardController();

    // Bodyguard `kind` (0..2): tougher and harder-hitting further on.
    static void BuildBodyguard(GameObject& root, int kind);

    // The chicken animator: bools "IsWalking", "IsRunning", "IsPecking".
    static std::shared_ptr<AnimatorController> ChickenController();
    static void BuildChicken(GameObject& root);
    // Eight butterflies of two colours in a 6 x 2 x 6 m box.
    static void BuildButterflySwarm(GameObject& root);

    // Two swarms over the middle of a map scene (a part of every map).
    static void AddMapSwarms(World& world);

    // Registers every builder (once per process), before the catalogue is built.
    static void RegisterAll();
    // The same builders for one world's templates.
    static void AddTo(TemplateLibrary& templates);
};

}  // namespace sk

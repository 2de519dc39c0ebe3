#pragma once

#include <array>
#include <memory>
#include <string>

namespace sk {

class AnimatorController;
class GameObject;
class TemplateLibrary;
class World;

// The creatures' templates: the melee bot and the four zombies of the zombie
// modes (a humanoid stand-in each, a trigger capsule on the body-part layer
// that bullets hit, a navigation agent and a character controller for arenas
// without a mesh, the smoothed transform stream for the other clients'
// copies, and the bot animator whose attack strikes through "AttackEvent"),
// the fortification the zombie waves build and the rescue helicopter shown
// after them.
class BotTemplates {
public:
    static constexpr const char* kMeleeBot = "MeleeBot";
    static constexpr std::array<const char*, 4> kZombies{"Zombie_0", "Zombie_1", "Zombie_2",
                                                         "Zombie_3"};
    static constexpr const char* kFortification = "ZombieFortification";
    static constexpr const char* kRescueHelicopter = "ZombieRescueHelicopter";
    // The strike of one attack cycle (seconds into the clip) and its length.
    static constexpr float kAttackClipLength = 1.0f;
    static constexpr float kAttackStrikeTime = 0.5f;

    // The bot animator: bool "Attack", states "Run", "Attack", "Die".
    static std::shared_ptr<AnimatorController> Controller();

    static void BuildMeleeBot(GameObject& root);
    // Zombie `kind` (0..3): tougher, harder-hitting and slower further on.
    static void BuildZombie(GameObject& root, int kind);
    static void BuildFortification(GameObject& root);
    static void BuildRescueHelicopter(GameObject& root);

    // Registers every builder (once per process).
    static void RegisterAll();
    // The same builders for one world's templates.
    static void AddTo(TemplateLibrary& templates);

    // Has the map's navigation mesh built from its static colliders once the
    // scene has started (a part of every map scene); bots walk on it.
    static void BuildArenaNavMesh(World& world);
};

}  // namespace sk

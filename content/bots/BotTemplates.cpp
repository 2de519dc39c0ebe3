/*
 * Builds the objects behind the bot, fortification and helicopter templates and hands those
 * builders to a template library under fixed names. Each creature builder adds its controller
 * component first, fills in its numbers, then passes it to BuildBody, which adds the shared parts
 * through HumanoidBody and points the controller at them. ForEachBuilder holds the one list of
 * names and builders, so RegisterAll and AddTo offer the same set.
 */
#include "content/bots/BotTemplates.h"

#include <mutex>
#include <string>

#include "content/bots/HumanoidBody.h"
#include "content/models/StandInModels.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/bots/BotAnimEvents.h"
#include "vehicles/bots/InvZombie.h"
#include "vehicles/bots/NavMeshBaker.h"

namespace sk {

namespace {

struct ZombieKind {
    float hp;
    float damage;
    float speed;
    float attackDist;
    const char* colour;
};

// Walkers, runners, brutes and giants: the later waves weigh the last two.
constexpr ZombieKind kKinds[] = {
    {60.0f, 8.0f, 3.0f, 1.6f, "zombie_walker"},
    {90.0f, 10.0f, 4.0f, 1.6f, "zombie_runner"},
    {160.0f, 15.0f, 3.2f, 1.8f, "zombie_brute"},
    {320.0f, 25.0f, 2.6f, 2.0f, "zombie_giant"},
};

// What every bot shares; `bot` is the controller component already added.
void BuildBody(GameObject& root, BotController& bot, std::string_view colour, float speed) {
    Transform& top = root.transform();
    // Other clients' copies ease toward the master's pose.
    HumanoidBody::AddStream(root);
    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.SetSpeed(speed);
    agent.SetAngularSpeed(360.0f);
    agent.SetAcceleration(12.0f);
    HumanoidBody::AddCapsule(root);
    // The animator sits on the "Body" child rather than on the root. BotAnimEvents has to go on
    // that same child, because a clip's events are delivered to the object that carries the
    // animator.
    Animator& animator = HumanoidBody::AddModel(top, colour, BotTemplates::Controller());
    animator.gameObject().AddComponent<BotAnimEvents>();

    // These pointers lead to parts on the root and its children, so the parts must be built before
    // the controller can be wired to them.
    bot.animator = &animator;
    bot.agent = &agent;
    bot.hitCapsule = &HumanoidBody::AddHitbox(top);
    bot.myVoiceAudio = &HumanoidBody::Sound(top, "Voice");
    bot.hitAudio = &HumanoidBody::Sound(top, "Hit");
    bot.hitAudio->SetClip(AudioClip("bot_hit", 0.3f));
    bot.dieSound = AudioClip("bot_die", 1.0f);
}

template <class Fn>
void ForEachBuilder(Fn&& add) {
    add(BotTemplates::kMeleeBot, [](GameObject& root) { BotTemplates::BuildMeleeBot(root); });
    for (int kind = 0; kind < static_cast<int>(BotTemplates::kZombies.size()); ++kind) {
        // The lambda captures `kind` by value because the builder may run long after this loop has
        // ended.
        add(BotTemplates::kZombies[static_cast<std::size_t>(kind)],
            [kind](GameObject& root) { BotTemplates::BuildZombie(root, kind); });
    }
    add(BotTemplates::kFortification,
        [](GameObject& root) { BotTemplates::BuildFortification(root); });
    add(BotTemplates::kRescueHelicopter,
        [](GameObject& root) { BotTemplates::BuildRescueHelicopter(root); });
}

}  // namespace

std::shared_ptr<AnimatorController> BotTemplates::Controller() {
    // A function-local static, so the bots built here share one controller and its first use is
    // thread-safe. The idle length of 0 leaves out the "Idle" state, which makes "Run" the state
    // an attack returns to.
    static const std::shared_ptr<AnimatorController> controller = HumanoidBody::MeleeController(
        "Bot", {"bot", 0.0f, 0.8f, kAttackClipLength, kAttackStrikeTime});
    return controller;
}

void BotTemplates::BuildMeleeBot(GameObject& root) {
    BotController& bot = root.AddComponent<BotController>();
    bot.hp = 100.0f;
    bot.damagePerAttack = 12.0f;
    bot.attackDist = 1.7f;
    bot.attackTypesCount = 2;
    BuildBody(root, bot, "melee_bot", 3.5f);
}

void BotTemplates::BuildZombie(GameObject& root, int kind) {
    // `kind` indexes the table directly, so callers must keep it within 0..3, as the loop over
    // kZombies does.
    const ZombieKind& k = kKinds[kind];
    InvZombie& zombie = root.AddComponent<InvZombie>();
    zombie.hp = k.hp;
    zombie.damagePerAttack = k.damage;
    zombie.attackDist = k.attackDist;
    BuildBody(root, zombie, k.colour, k.speed);
}

void BotTemplates::BuildFortification(GameObject& root) {
    // The walls stay where they are built, so the root gets a view but no transform stream.
    root.AddComponent<NetworkView>();
    // Four low walls round the building place, open to the south.
    const std::shared_ptr<Material> wood = StandInModels::SurfaceMaterial("cover");
    struct Wall {
        const char* name;
        Vector3 at;
        Vector3 size;
    };
    // Each centre sits at 0.75, half the wall height of 1.5, so the walls stand on the root's
    // ground level. The south pieces are 2.5 wide and centred at -2.75 and 2.75; they cover 1.5 to
    // 4 on either side and leave an opening 3 wide.
    const Wall walls[] = {
        {"WallNorth", {0, 0.75f, 4}, {8, 1.5f, 0.5f}},
        {"WallEast", {4, 0.75f, 0}, {0.5f, 1.5f, 8}},
        {"WallWest", {-4, 0.75f, 0}, {0.5f, 1.5f, 8}},
        {"WallSouthLeft", {-2.75f, 0.75f, -4}, {2.5f, 1.5f, 0.5f}},
        {"WallSouthRight", {2.75f, 0.75f, -4}, {2.5f, 1.5f, 0.5f}},
    };
    for (const Wall& wall : walls) {
        GameObject& part = HumanoidBody::Child(root.transform(), wall.name, wall.at);
        // Collider and visible box take the same size, so what blocks a player matches what is
        // seen.
        part.AddComponent<BoxCollider>().SetSize(wall.size);
        StandInModels::AddBox(part, wall.size, wood);
    }
}

void BotTemplates::BuildRescueHelicopter(GameObject& root) {
    StandInModels::Attach(root, "heli", "rescue_heli");
}

void BotTemplates::RegisterAll() {
    static std::once_flag once;
    // The process-wide registry outlives single worlds, so repeated calls must not register the
    // names again.
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

void BotTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

void BotTemplates::BuildArenaNavMesh(World& world) {
    world.CreateGameObject("NavMeshBaker").AddComponent<NavMeshBaker>();
}

}  // namespace sk

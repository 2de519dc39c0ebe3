/*
 * Runs one round of the zombie kill mode: a timed build, a spawning phase, a helicopter and an end
 * panel. A click becomes a buffered remote call carrying a start time; Update measures the build
 * against it, and the master's FinishBuilding call then starts WaveRoutine on the receiving
 * clients. Clients keep the same flags and timers, but the master alone creates zombies, advances
 * waves and sends the later calls. The two halves meet in spawningActive, currentWave and
 * zStartTime: WaveRoutine opens the phase, Update moves the wave on, and CreateZombie reads its
 * weights.
 */
#include "match/zombies/ZombieKillManager.h"

#include <algorithm>
#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "hud/scores/FragsWidget.h"
#include "match/controller/GameController.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/MultiplayerController.h"
#include "match/zombies/ZombieBuildSteps.h"
#include "platform/base/Format.h"
#include "platform/engine/Random.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/media/DynamicGI.h"
#include "platform/media/RenderSettings.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/bots/InvZombie.h"

namespace sk {

WorldStatic<Handle<ZombieKillManager>> ZombieKillManager::instance;
StaticEvent<int> ZombieKillManager::WaveChanged;

// The strings must match those passed to view->RPC. "RPC_SyncWave" is bound to ReceiveSyncWave,
// which checks the arguments before RPC_SyncWave applies them.
const RpcTable& ZombieKillManager::Rpcs() {
    // Anyone starts the build (kept for later joiners); the master ends it,
    // runs the wave clock and calls the helicopter.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("RPC_StartBuilding", &ZombieKillManager::RPC_StartBuilding, RpcSender::Anyone),
            Rpc("FinishBuilding", &ZombieKillManager::FinishBuilding, RpcSender::Master),
            Rpc("RPC_SyncWave", &ZombieKillManager::ReceiveSyncWave, RpcSender::Master),
            Rpc("SpawnHelicopter", &ZombieKillManager::SpawnHelicopter, RpcSender::Master),
        }};
    return table;
}

std::vector<Wave> ZombieKillManager::DefaultWaves() {
    // One row per wave, one column per template index. Each row adds up to 10, so with four
    // templates a weight of 7 means 70 percent.
    const float chances[12][4] = {{7, 2, 1, 0}, {6, 3, 1, 0}, {5, 4, 1, 0}, {4, 4, 2, 0},
                                  {3, 4, 3, 0}, {2, 4, 4, 0}, {2, 3, 4, 1}, {1, 3, 5, 1},
                                  {1, 2, 5, 2}, {0, 2, 5, 3}, {0, 1, 5, 4}, {0, 0, 4, 6}};
    // Seconds between two zombies: a 40 s wave has room for about 8 at 5.0 and about 40 at 1.0.
    const float periods[12] = {5.0f, 4.5f, 4.0f, 3.5f, 3.0f, 2.5f,
                               2.2f, 2.0f, 1.8f, 1.5f, 1.2f, 1.0f};
    std::vector<Wave> out;
    for (int i = 0; i < 12; ++i)
        out.push_back({40.0f, {chances[i], chances[i] + 4}, periods[i]});
    return out;
}

// ------------------------------------------------------------------ lifecycle

void ZombieKillManager::Awake() {
    *instance = this;
    // The instance is already set here, so a manager that switches itself off below can still be
    // reached through it.
    const GameMode mode = *MultiplayerController::gameType;
    if (mode != GameMode::ZombieKill) {
        world().log().Info(Format::String(kWrongModeLine, std::string(GameModeName(mode))));
        gameObject().SetActive(false);
        return;
    }
    if (changeLightingAutomatically)
        ApplyScaryLighting();
}

void ZombieKillManager::Start() {
    RoomClient& rooms = world().Service<RoomClient>();
    // IsMaster also holds outside a room, hence the separate InRoom test before the property is
    // written.
    if (IsMaster()) {
        zStartTime = Now();
        if (rooms.InRoom())
            rooms.SetRoomProperties({{kStartTimeKey, Value(zStartTime)}});
    } else {
        const Room* room = rooms.CurrentRoom();
        auto it =
            room != nullptr ? room->properties.find(kStartTimeKey) : ValueTable::const_iterator{};
        // Without a room the iterator above is only a placeholder, so room is tested before it is
        // compared. A missing, non-numeric or non-finite value falls back to the current time.
        const double* stored =
            room != nullptr && it != room->properties.end() ? it->second.AsDouble() : nullptr;
        zStartTime = stored != nullptr && std::isfinite(*stored) ? *stored : Now();
    }
    // A scene that names no points of its own uses the arena's.
    if (zombieSpawnPoints.empty()) {
        if (const ArenaScript* arena = ArenaScript::instance.Get().Get();
            arena != nullptr && arena->ZombieSpawnPoints)
            zombieSpawnPoints = *arena->ZombieSpawnPoints;
    }
    if (Button* button = buildButton.Get())
        button->onClick.AddListener([this] { RequestStartBuilding(); });
    if (Slider* bar = buildProgressBar.Get())
        bar->gameObject().SetActive(false);
    ShowWaveNumber();
}

void ZombieKillManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake; its entry must survive this one's
    // end.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void ZombieKillManager::Update() {
    if (IsMaster() && spawningActive)
        AdvanceWaveIfDue();
    if (!isBuilding)
        return;
    // Elapsed build time on the server clock: a build started at 100.0 has run 30 of its 60 s at
    // 130.0, whichever client asks.
    const double e = Now() - buildStartTime;
    zombie_build::ShowProgress(buildProgressBar.Get(), buildTimerText.Get(), kBuildTimerText, e,
                               buildTime);
    // The master's own handler clears isBuilding at once: sent once.
    if (e >= buildTime && IsMaster()) {
        if (NetworkView* view = networkView())
            view->RPC("FinishBuilding", RpcTarget::All);
    }
}

// ------------------------------------------------------------------ operations

const Wave& ZombieKillManager::GetCurrentWave() const {
    return zombie_build::WaveAt(waves, currentWave);
}

// Changes no local state: isBuilding is set when the call comes back through RPC_StartBuilding.
// The start time travels as an argument, so someone who joins 20 s later still sees 20 s elapsed
// instead of a fresh build.
void ZombieKillManager::RequestStartBuilding() {
    if (isBuilding || isBuilt)
        return;
    if (NetworkView* view = networkView())
        view->RPC("RPC_StartBuilding", RpcTarget::AllBuffered, Now());
}

void ZombieKillManager::ShowWaveNumber() {
    // Waves count from 0 in the code and from 1 on screen, so currentWave 0 shows as 1.
    if (FragsWidget* widget = FragsWidget::Get(); widget != nullptr && widget->curZWave)
        widget->curZWave->SetText(Format::String(kWaveText, currentWave + 1));
}

void ZombieKillManager::ApplyScaryLighting() {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogColor(scaryFogColor);
    // By the usual squared exponential formula, density 0.07 leaves exp(-(0.07 * 20)^2), about 14
    // percent, of an object's colour at 20 units.
    RenderSettings::SetFogDensity(scaryFogDensity);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientLight(scaryAmbientColor);
    Light* light = mainDirectionalLight.Get();
    // Search order: the assigned light, then the one tagged MainLight, then whichever light the
    // scene search returns.
    if (light == nullptr) {
        if (GameObject* tagged = GameObject::FindWithTag("MainLight"))
            light = tagged->GetComponent<Light>();
    }
    if (light == nullptr)
        light = Object::FindObjectOfType<Light>();
    // An assigned light is dimmed whatever its type. One that was merely found must be
    // directional, so that a lamp picked up by the search keeps its look.
    const bool chosen = mainDirectionalLight.Get() != nullptr;
    if (light != nullptr && (chosen || light->type() == LightType::Directional)) {
        light->SetIntensity(scaryLightIntensity);
        light->SetColor(scaryLightColor);
    }
    DynamicGI::UpdateEnvironment();
}

// Moves on by at most one wave per call and restarts the clock at the present, so lateness is not
// carried over. With a start of 100 and a duration of 40, nothing happens at 140.0; at 140.1 the
// next wave begins, dated 140.1.
void ZombieKillManager::AdvanceWaveIfDue() {
    const double now = Now();
    if (now - zStartTime <= GetCurrentWave().duration)
        return;
    zStartTime = now;
    if (NetworkView* view = networkView())
        view->RPC("RPC_SyncWave", RpcTarget::All, currentWave + 1, zStartTime);
}

// Example: weights {7, 2, 1, 0}, four templates and a draw of 0.85 give r = 8.5; the running sums
// 7 and 9 make the answer 1. With two templates the total falls to 9 and r to 7.65, which again
// gives 1.
int ZombieKillManager::PickZombieIndex(const std::vector<float>& chances, std::size_t templateCount,
                                       float draw01) {
    if (chances.empty())
        return 0;
    const std::size_t n = std::min(chances.size(), templateCount);
    float total = 0;
    for (std::size_t i = 0; i < n; ++i)
        total += chances[i];
    const float r = draw01 * total;
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += chances[i];
        if (sum >= r)
            return static_cast<int>(i);
    }
    // Reached when there are no templates to add up, or when the draw lies above 1.
    return 0;
}

std::size_t ZombieKillManager::LivingZombies() {
    return Object::FindObjectsOfType<InvZombie>().size();
}

void ZombieKillManager::CreateZombie() {
    if (zombieTemplates.empty())
        return;
    Vector3 at;
    Quaternion rotation = Quaternion::identity;
    // Handles whose object is gone are left out first, so the random pick is spread over live
    // points.
    std::vector<Transform*> points;
    for (const Handle<Transform>& p : zombieSpawnPoints) {
        if (Transform* t = p.Get())
            points.push_back(t);
    }
    if (!points.empty()) {
        Transform* point =
            points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))];
        at = point->position();
        rotation = point->rotation();
    } else if (Transform* location = buildingLocation.Get()) {
        // Without points, zombies appear on a ring around the building. The random vector is
        // scaled to length 1, so the distance is the full radius: (0.3, 0.4) becomes (0.6, 0.8)
        // and an offset of (21, 2, 28). A vector too short to scale gives no sideways offset.
        const Vector2 c = Random::insideUnitCircle();
        const float length = std::sqrt(c.x * c.x + c.y * c.y);
        const Vector2 dir = length > 1e-5f ? Vector2(c.x / length, c.y / length) : Vector2(0, 0);
        at = location->position() + Vector3(dir.x * kRingRadius, kRingHeight, dir.y * kRingRadius);
    }
    const int index =
        PickZombieIndex(GetCurrentWave().spawnChances, zombieTemplates.size(), Random::value());
    if (index < 0 || static_cast<std::size_t>(index) >= zombieTemplates.size())
        return;
    // A room object: it passes to a new master with the wave.
    RoomClient& rooms = world().Service<RoomClient>();
    if (world().templates().Find(zombieTemplates[static_cast<std::size_t>(index)]) != nullptr)
        rooms.InstantiateSceneObject(zombieTemplates[static_cast<std::size_t>(index)], at, rotation,
                                     0);
}

// ------------------------------------------------------------------ remote calls

void ZombieKillManager::RPC_StartBuilding(double startTime, const RpcInfo& info) {
    // The time is checked before it is stored: with NaN, the elapsed time would never compare as
    // reaching buildTime and the build could not end. The sender is needed for the cooldown below.
    if (!info.sender || !std::isfinite(startTime)) {
        world().log().Warning("Remote call 'RPC_StartBuilding' without a sender or time dropped");
        return;
    }
    // A call refused by the cooldown leaves the running build and its start time untouched.
    if (GameController* controller = GameController::Get();
        controller != nullptr && !controller->IsCooldownOver(info.SenderActor(), kStartCooldown))
        return;
    buildStartTime = startTime;
    isBuilding = true;
    if (Button* button = buildButton.Get())
        button->SetInteractable(false);
    if (Text* text = buildingInstructionText.Get())
        text->gameObject().SetActive(false);
}

void ZombieKillManager::FinishBuilding() {
    // A second end (a master that joined after the build) would start a
    // second spawning phase beside the first.
    if (isBuilt)
        return;
    isBuilding = false;
    isBuilt = true;
    zombie_build::ShowDone(buildButton.Get(), buildProgressBar.Get(), buildTimerText.Get(),
                           kBuildDoneText);
    // Placed by the master alone, since a room object is shared and one per client would stack up
    // copies.
    if (IsMaster() && !buildingTemplate.empty() && buildingLocation) {
        world().Service<RoomClient>().InstantiateSceneObject(
            buildingTemplate, buildingLocation->position(), buildingLocation->rotation(), 0);
    }
    // Started on other clients too, not just the master, so that whoever becomes master later is
    // already inside the same phase.
    StartCoroutine(WaveRoutine());
}

void ZombieKillManager::ReceiveSyncWave(int newWaveIndex, double newWaveStartTime,
                                        const RpcInfo& info) {
    // A NaN start time would defeat the "not yet due" comparison in AdvanceWaveIfDue and bring a
    // new wave at every check.
    if (newWaveIndex < 0 || !std::isfinite(newWaveStartTime)) {
        world().log().Warning("Remote call 'RPC_SyncWave' from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
        return;
    }
    RPC_SyncWave(newWaveIndex, newWaveStartTime);
}

// Takes the wave's index rather than a step, so a client that missed a call is right again after
// the next. The fields and the text are updated before listeners hear of the change.
void ZombieKillManager::RPC_SyncWave(int newWaveIndex, double newWaveStartTime) {
    currentWave = newWaveIndex;
    zStartTime = newWaveStartTime;
    ShowWaveNumber();
    WaveChanged.Invoke(currentWave);
}

void ZombieKillManager::SpawnHelicopter() {
    if (helicopterSpawned || helicopterTemplate.empty() || !helicopterSpawnPoint)
        return;
    GameObject* original = world().templates().Find(helicopterTemplate);
    if (original == nullptr)
        return;
    // Set only once the template is found, so a failed attempt does not block a later call. Each
    // client makes its own local copy, and the flag keeps that to one.
    helicopterSpawned = true;
    helicopter = &Object::Instantiate(*original, helicopterSpawnPoint->position(),
                                      helicopterSpawnPoint->rotation());
}

// ------------------------------------------------------------------ waves

Routine ZombieKillManager::WaveRoutine() {
    // Opens the wave clock before the 3 s delay, so wave 0 has already used 3 of its 40 s when the
    // first zombie comes. With the defaults spawning stops about 123 s after the build, shortly
    // after the fourth wave begins.
    spawningActive = true;
    zStartTime = Now();
    co_await WaitForSeconds{kSpawnDelay};
    // Zero makes a zombie due on the first pass. On other clients the timer stays there, so a
    // client that becomes master creates one at once.
    float timer = 0;
    float phase = 0;
    while (phase < zombieSpawnDuration) {
        const float dt = world().clock().deltaTime();
        if (IsMaster()) {
            timer -= dt;
            if (timer <= 0) {
                CreateZombie();
                // The period is read again after each zombie, so a new wave's pace applies from
                // the next one on.
                timer = GetCurrentWave().spawnPeriod;
            }
        }
        // Counted on every client, master or not, which keeps the phase's end in step after a
        // change of master.
        phase += dt;
        co_await NextFrame{};
    }
    // Stops AdvanceWaveIfDue, so the wave number stays put while the remaining zombies are fought.
    spawningActive = false;
    co_await WaitForSeconds{kHelicopterDelay};
    if (IsMaster()) {
        if (NetworkView* view = networkView())
            view->RPC("SpawnHelicopter", RpcTarget::All);
    }
    // Each check searches the whole scene, so it is made at intervals rather than every frame.
    while (LivingZombies() > 0)
        co_await WaitForSeconds{kEndCheckPeriod};
    if (GameObject* panel = endPanel.Get())
        panel->SetActive(true);
    if (GameController* controller = GameController::Get()) {
        if (CharacterMotor* ours = controller->OurPlayer.Get())
            ours->EnterPauseMode();
    }
}

// ------------------------------------------------------------------ helpers

double ZombieKillManager::Now() const {
    // Start times sent between clients or stored in the room are on this clock; a local clock
    // would not compare with them.
    return world().Service<RoomClient>().ServerTime();
}

bool ZombieKillManager::IsMaster() const {
    const RoomClient& rooms = world().Service<RoomClient>();
    // Outside a room there is nobody else to decide, so the local game acts as master.
    return !rooms.InRoom() || rooms.IsMasterClient();
}

}  // namespace sk

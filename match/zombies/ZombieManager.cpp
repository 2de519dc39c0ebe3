/*
 * Runs a build, a timed spawning phase, a helicopter call and an end panel, with a wave clock that
 * ticks beside them. RequestStartBuilding sends the start time to the clients, Update measures
 * progress against it, and the master's FinishBuilding call starts SpawnRoutine, which times the
 * rest. The wave clock depends on none of this: the master advances it from Start on, whether or
 * not a build has begun. The clients share server time, while the master alone sends the calls
 * that end the build and bring the helicopter.
 */
#include "match/zombies/ZombieManager.h"

#include <algorithm>
#include <cmath>

#include "match/zombies/ZombieBuildSteps.h"
#include "match/zombies/ZombieKillManager.h"
#include "platform/base/Format.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

StaticEvent<int> ZombieManager::WaveChanged;

const RpcTable& ZombieManager::Rpcs() {
    // Any player starts the build; ending it and calling the helicopter are
    // the master's, so a peer cannot end the build or the waves early.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("RPC_StartBuilding", &ZombieManager::RPC_StartBuilding, RpcSender::Anyone),
            Rpc("FinishBuilding", &ZombieManager::FinishBuilding, RpcSender::Master),
            Rpc("SpawnHelicopter", &ZombieManager::SpawnHelicopter, RpcSender::Master),
        }};
    return table;
}

void ZombieManager::DeclareMessages(MessageTable& t) {
    // InvokeRepeating and CancelInvoke in SpawnRoutine look the method up by this name, so the
    // strings must stay equal.
    t.Add("CreateZombie", &ZombieManager::CreateZombie);
}

std::vector<Wave> ZombieManager::DefaultWaves() {
    // Twelve equal waves of 40 s, with weights that add up to 10 and 6 s between spawn calls.
    return std::vector<Wave>(12, Wave{40.0f, {3, 3, 3, 1}, 6.0f});
}

void ZombieManager::Start() {
    RoomClient& rooms = world().Service<RoomClient>();
    if (IsMaster()) {
        zStartTime = Now();
        if (rooms.InRoom())
            rooms.SetRoomProperties({{kStartTimeKey, Value(zStartTime)}});
    } else {
        // The current time stands in first and is replaced only by a finite number from the room.
        zStartTime = Now();
        if (const Room* room = rooms.CurrentRoom()) {
            auto it = room->properties.find(kStartTimeKey);
            if (it != room->properties.end()) {
                if (const double* stored = it->second.AsDouble(); stored && std::isfinite(*stored))
                    zStartTime = *stored;
            }
        }
    }
    if (Button* button = buildButton.Get())
        button->onClick.AddListener([this] { RequestStartBuilding(); });
    if (Slider* bar = buildProgressBar.Get())
        bar->gameObject().SetActive(false);
}

void ZombieManager::Update() {
    if (IsMaster())
        AdvanceWaveIfDue();
    if (!isBuilding)
        return;
    // Both times come from the server clock, so clients that joined at different moments show the
    // same progress.
    const double e = Now() - buildStartTime;
    zombie_build::ShowProgress(buildProgressBar.Get(), buildTimerText.Get(), kBuildTimerText, e,
                               buildTime);
    // Repeats each frame until FinishBuilding has cleared isBuilding here.
    if (e >= buildTime && IsMaster()) {
        if (NetworkView* view = networkView())
            view->RPC("FinishBuilding", RpcTarget::All);
    }
}

const Wave& ZombieManager::GetCurrentWave() const {
    return zombie_build::WaveAt(waves, currentWave);
}

void ZombieManager::RequestStartBuilding() {
    if (isBuilding || isBuilt)
        return;
    if (NetworkView* view = networkView())
        view->RPC("RPC_StartBuilding", RpcTarget::AllBuffered, Now());
}

void ZombieManager::CreateZombie() {}

// One wave per call at most, dated from now. The room property carries just the start time;
// currentWave and the WaveChanged event change on the master alone.
void ZombieManager::AdvanceWaveIfDue() {
    const double now = Now();
    if (now - zStartTime <= GetCurrentWave().duration)
        return;
    zStartTime = now;
    ++currentWave;
    RoomClient& rooms = world().Service<RoomClient>();
    if (rooms.InRoom())
        rooms.SetRoomProperties({{kStartTimeKey, Value(zStartTime)}});
    WaveChanged.Invoke(currentWave);
}

void ZombieManager::RPC_StartBuilding(double startTime, const RpcInfo& info) {
    // A NaN start would keep the elapsed time from ever reaching buildTime, so it is dropped
    // before any state changes.
    if (!std::isfinite(startTime)) {
        world().log().Warning("Remote call 'RPC_StartBuilding' from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
        return;
    }
    buildStartTime = startTime;
    isBuilding = true;
    if (Text* text = buildingInstructionText.Get())
        text->gameObject().SetActive(false);
}

void ZombieManager::FinishBuilding() {
    isBuilding = false;
    isBuilt = true;
    spawningActive = true;
    zombie_build::ShowDone(buildButton.Get(), buildProgressBar.Get(), buildTimerText.Get(),
                           kBuildDoneText);
    // Without a location the building still appears, unrotated at the world's origin.
    if (IsMaster() && !buildingTemplate.empty()) {
        const Transform* at = buildingLocation.Get();
        world().Service<RoomClient>().InstantiateSceneObject(
            buildingTemplate, at != nullptr ? at->position() : Vector3::zero,
            at != nullptr ? at->rotation() : Quaternion::identity, 0);
    }
    StartCoroutine(SpawnRoutine());
}

void ZombieManager::SpawnHelicopter() {
    if (helicopterSpawned || helicopterTemplate.empty())
        return;
    GameObject* original = world().templates().Find(helicopterTemplate);
    if (original == nullptr)
        return;
    // Set after the template is found, so a failed lookup leaves a later call free to try again.
    helicopterSpawned = true;
    const Transform* at = helicopterSpawnPoint.Get();
    helicopter = &Object::Instantiate(*original, at != nullptr ? at->position() : Vector3::zero,
                                      at != nullptr ? at->rotation() : Quaternion::identity);
}

Routine ZombieManager::SpawnRoutine() {
    co_await WaitForSeconds{kSpawnDelay};
    // The period is read once, so later waves do not alter the pace. With the defaults, calls come
    // 1, 7, 13 and so on up to 55 s into the 60 s phase: ten in all.
    InvokeRepeating("CreateZombie", kFirstSpawnDelay, GetCurrentWave().spawnPeriod);
    co_await WaitForSeconds{zombieSpawnDuration};
    // Without this the repeating call would go on after the phase.
    CancelInvoke("CreateZombie");
    spawningActive = false;
    // With the defaults the helicopter is called 5 + 60 + 5 = 70 s after the build is done.
    co_await WaitForSeconds{kHelicopterDelay};
    if (IsMaster()) {
        if (NetworkView* view = networkView())
            view->RPC("SpawnHelicopter", RpcTarget::All);
    }
    // Counts every active zombie in the scene, wherever it came from; with none left the panel
    // opens at once.
    while (ZombieKillManager::LivingZombies() > 0)
        co_await WaitForSeconds{kEndCheckPeriod};
    if (GameObject* panel = endPanel.Get())
        panel->SetActive(true);
}

double ZombieManager::Now() const {
    return world().Service<RoomClient>().ServerTime();
}

bool ZombieManager::IsMaster() const {
    const RoomClient& rooms = world().Service<RoomClient>();
    // Without a room the local game takes the master's part.
    return !rooms.InRoom() || rooms.IsMasterClient();
}

}  // namespace sk

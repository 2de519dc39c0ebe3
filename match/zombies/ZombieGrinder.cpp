/*
 * Spawns zombies on the master and moves the wave table along by server time. Start records or
 * reads the start time, Update looks for a due wave, and a repeating delayed call creates the
 * zombies. A wave change goes out as a remote call, and its handler loads the new weights. When
 * the master changes, the repeating call is cancelled and the new master starts its own.
 */
#include "match/zombies/ZombieGrinder.h"

#include <algorithm>
#include <cmath>

#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "match/zombies/ZombieBuildSteps.h"
#include "match/zombies/ZombieKillManager.h"
#include "match/zombies/ZombieModeWatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

StaticEvent<int> ZombieGrinder::WaveChanged;

const RpcTable& ZombieGrinder::Rpcs() {
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("WaveChangedR", &ZombieGrinder::ReceiveWaveChanged, RpcSender::Master),
        }};
    return table;
}

void ZombieGrinder::DeclareMessages(MessageTable& t) {
    t.Add("CreateZombie", &ZombieGrinder::CreateZombie);
}

std::vector<Wave> ZombieGrinder::DefaultWaves() {
    // Twelve rows of 40 seconds put the start of the last one at 440 seconds. Weights 3, 3, 3, 1
    // mean shares of 30, 30, 30 and 10 percent, with a zombie due every 6 seconds.
    return std::vector<Wave>(12, Wave{40.0f, {3, 3, 3, 1}, 6.0f});
}

void ZombieGrinder::Awake() {
    if (*MultiplayerController::gameType != GameMode::ZombieGrinder) {
        gameObject().SetActive(false);
        return;
    }
    if (GetComponent<ZombieModeWatch>() == nullptr)
        gameObject().AddComponent<ZombieModeWatch>();
}

void ZombieGrinder::Start() {
    if (!IsMaster()) {
        world().log().Info("zstarttime  =  " + std::to_string(zstarttime));
        ReadStartTime();
        return;
    }
    // Loaded here because no wave change announces row 0.
    currentChances = GetCurrentWave().spawnChances;
    StartSpawning();
    zstarttime = Now();
    RoomClient& rooms = world().Service<RoomClient>();
    // Outside a room the game acts as its own master and has nobody to share the start time with.
    if (rooms.InRoom())
        rooms.SetRoomProperties({{kStartTimeKey, Value(zstarttime)}});
    world().log().Info("totalTime  =  " + std::to_string(zstarttime));
}

void ZombieGrinder::Update() {
    if (IsMaster())
        AdvanceWaveIfDue();
}

const Wave& ZombieGrinder::GetCurrentWave() const {
    return zombie_build::WaveAt(waves, currentWave);
}

// Moves at most one row per call, so a late master catches up over several frames. At 85 seconds
// in wave 0, this frame passes 40 and enters wave 1, and the next passes 80 and enters wave 2.
void ZombieGrinder::AdvanceWaveIfDue() {
    const double elapsed = Now() - zstarttime;
    double sum = 0;
    for (int i = 0; i < static_cast<int>(waves.size()); ++i) {
        if (elapsed > sum && i > currentWave) {
            // Set before the call goes out, so the next frame does not announce the same wave
            // again.
            currentWave = i;
            if (NetworkView* view = networkView())
                view->RPC("WaveChangedR", RpcTarget::All, i);
            return;
        }
        sum += waves[static_cast<std::size_t>(i)].duration;
    }
}

int ZombieGrinder::PickZombieIndex(const std::vector<float>& chances, std::size_t templateCount,
                                   float draw01) {
    if (chances.empty() || templateCount == 0)
        return 0;
    float total = 0;
    for (float c : chances)
        total += c;
    // The table's weights may add up to nothing: the first template then.
    if (!(total > 0.0f))
        return 0;
    int index = 0;
    float running = 0;
    // The last weight is left out, so the index cannot pass the end even if rounding keeps the sum
    // below 1. Weights 3, 3, 3, 1 give bounds 0.3, 0.6 and 0.9: a draw of 0.65 passes two and
    // gives 2, while 0.95 gives 3.
    for (std::size_t i = 0; i + 1 < chances.size(); ++i) {
        running += chances[i] / total;
        if (running < draw01)
            ++index;
    }
    return std::min(index, static_cast<int>(templateCount) - 1);
}

void ZombieGrinder::CreateZombie() {
    // The test is strictly greater, so with 20 living zombies one more is still created.
    if (ZombieKillManager::LivingZombies() > kMaxZombies || zombieTemplates.empty())
        return;
    const ArenaScript* arena = ArenaScript::instance.Get().Get();
    if (arena == nullptr || !arena->ZombieSpawnPoints || arena->ZombieSpawnPoints->empty())
        return;
    const auto& points = *arena->ZombieSpawnPoints;
    const Transform* point =
        points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))].Get();
    if (point == nullptr)
        return;
    Vector3 at = point->position();
    RaycastHit hit;
    // The ray starts 5 above the point and so reaches 245 below it. Without a hit the zombie
    // appears at the point itself.
    if (Physics::Raycast(at + Vector3(0, kGroundRayLift, 0), Vector3(0, -1, 0), hit,
                         kGroundRayLength))
        at = hit.point;
    const float r = Random::value();
    const int index = PickZombieIndex(currentChances, zombieTemplates.size(), r);
    world().log().Info("RandomVal = " + std::to_string(r) + "zombieIndex " + std::to_string(index));
    // A room object: it passes to a new master.
    world().Service<RoomClient>().InstantiateSceneObject(
        zombieTemplates[static_cast<std::size_t>(index)], at, Quaternion::identity, 0);
}

void ZombieGrinder::OnMasterClientSwitched() {
    // Cancelled for everyone first: a former master stops spawning, and a client that is still
    // master does not end up with two repeating calls.
    CancelInvoke("CreateZombie");
    if (!IsMaster())
        return;
    // A master that never read the start time takes the room's, rather than
    // racing through every wave from time 0.
    if (zstarttime == 0)
        ReadStartTime();
    StartSpawning();
}

void ZombieGrinder::WaveChangedR(int wave) {
    currentWave = wave;
    currentChances = GetCurrentWave().spawnChances;
    WaveChanged.Invoke(wave);
    world().log().Info("wave = " + std::to_string(wave));
}

bool ZombieGrinder::IsMaster() const {
    const RoomClient& rooms = world().Service<RoomClient>();
    return !rooms.InRoom() || rooms.IsMasterClient();
}

double ZombieGrinder::Now() const {
    return world().Service<RoomClient>().ServerTime();
}

void ZombieGrinder::StartSpawning() {
    InvokeRepeating("CreateZombie", kFirstSpawnDelay, GetCurrentWave().spawnPeriod);
}

bool ZombieGrinder::ReadStartTime() {
    const Room* room = world().Service<RoomClient>().CurrentRoom();
    if (room == nullptr)
        return false;
    auto it = room->properties.find(kStartTimeKey);
    if (it == room->properties.end())
        return false;
    // A failed read leaves zstarttime as it was. NaN is refused because every comparison with it
    // is false, which would stop the waves from advancing.
    const double* value = it->second.AsDouble();
    if (value == nullptr || !std::isfinite(*value))
        return false;
    zstarttime = *value;
    return true;
}

void ZombieGrinder::ReceiveWaveChanged(int wave, const RpcInfo& info) {
    // Only negative waves are dropped. One past the table is kept as given, and WaveAt then serves
    // the last row for it.
    if (wave < 0) {
        world().log().Warning("Remote call 'WaveChangedR' from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
        return;
    }
    WaveChangedR(wave);
}

}  // namespace sk

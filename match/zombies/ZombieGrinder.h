#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "match/zombies/Wave.h"
#include "platform/engine/StaticEvent.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// Endless zombie pressure of the grinder mode, on a scene object of every
// map (it switches itself off in other modes): the master creates a zombie
// every few seconds at the arena's zombie points while no more than
// kMaxZombies exist, and walks a twelve-row wave table by the time since the
// start it shares in the room property "zstarttime"; a new master reads the
// property and carries the clock on.
//
// Wire contract (Rpcs): "WaveChangedR" from the master.
class ZombieGrinder : public Networked<ZombieGrinder> {
public:
    static constexpr std::int32_t kViewId = 41;
    static constexpr const char* kStartTimeKey = "zstarttime";
    // Creation stops while more than this many zombies exist.
    static constexpr std::size_t kMaxZombies = 20;
    static constexpr float kFirstSpawnDelay = 1.0f;
    static constexpr float kGroundRayLift = 5.0f;
    static constexpr float kGroundRayLength = 250.0f;

    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& t);
    static StaticEvent<int> WaveChanged;
    static std::vector<Wave> DefaultWaves();

    std::vector<std::string> zombieTemplates;
    int currentWave = 0;
    double zstarttime = 0;
    std::vector<Wave> waves = DefaultWaves();
    std::vector<float> currentChances;

    void Awake() override;
    void Start() override;
    void Update() override;

    const Wave& GetCurrentWave() const;
    void AdvanceWaveIfDue();
    // The delayed call "CreateZombie" (master).
    void CreateZombie();
    // The index of the first running share of the weights that reaches
    // `draw01`, capped at the last template; weights adding up to nothing or
    // less give 0.
    static int PickZombieIndex(const std::vector<float>& chances, std::size_t templateCount,
                               float draw01);
    // The room's master changed (every client).
    void OnMasterClientSwitched();

    void WaveChangedR(int wave);

private:
    bool IsMaster() const;
    double Now() const;
    void StartSpawning();
    // The room's "zstarttime" when it holds a number.
    bool ReadStartTime();
    void ReceiveWaveChanged(int wave, const RpcInfo& info);
};

}  // namespace sk

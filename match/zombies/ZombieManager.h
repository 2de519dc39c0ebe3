#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/zombies/Wave.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Transform.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sk {

// The older, simpler variant of the zombie waves' manager, kept for scenes
// that still carry it: the same build flow without a mode test or lighting,
// an even wave table, waves that the master advances by itself (room
// property "zStartTime", no remote call, no wave text), a spawning phase
// that calls "CreateZombie" by name (which creates nothing) and an end panel
// without pause mode.
//
// Wire contract (Rpcs): "RPC_StartBuilding" from anyone; "FinishBuilding"
// and "SpawnHelicopter" from the master.
class ZombieManager : public Networked<ZombieManager> {
public:
    static constexpr const char* kStartTimeKey = "zStartTime";
    static constexpr const char* kBuildTimerText = "Время: {0:F0} сек";
    static constexpr const char* kBuildDoneText = "Строительство завершено!";
    static constexpr float kSpawnDelay = 5.0f;
    static constexpr float kFirstSpawnDelay = 1.0f;
    static constexpr float kHelicopterDelay = 5.0f;
    static constexpr float kEndCheckPeriod = 1.0f;

    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& t);
    static StaticEvent<int> WaveChanged;
    static std::vector<Wave> DefaultWaves();

    std::vector<std::string> zombieTemplates;
    int currentWave = 0;
    double zStartTime = 0;
    double buildStartTime = 0;
    bool isBuilding = false;
    bool isBuilt = false;
    bool spawningActive = false;
    bool helicopterSpawned = false;
    std::vector<Wave> waves = DefaultWaves();
    Handle<Button> buildButton;
    float buildTime = 60.0f;
    std::string buildingTemplate;
    Handle<Transform> buildingLocation;
    Handle<Slider> buildProgressBar;
    Handle<Text> buildTimerText;
    Handle<Text> buildingInstructionText;
    float zombieSpawnDuration = 60.0f;
    std::string helicopterTemplate;
    Handle<Transform> helicopterSpawnPoint;
    Handle<GameObject> endPanel;
    Handle<GameObject> helicopter;

    void Start() override;
    void Update() override;

    const Wave& GetCurrentWave() const;
    void RequestStartBuilding();
    // Called by name during the spawning phase; this variant creates nothing.
    void CreateZombie();
    void AdvanceWaveIfDue();

    void RPC_StartBuilding(double startTime, const RpcInfo& info);
    void FinishBuilding();
    void SpawnHelicopter();

private:
    double Now() const;
    bool IsMaster() const;
    Routine SpawnRoutine();
};

}  // namespace sk

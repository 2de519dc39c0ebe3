#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/zombies/Wave.h"
#include "platform/base/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/Light.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sk {

// Cooperative survival of the zombie kill mode, on a scene object of every
// map: the players start a 60 s build of a fortification; when it is done
// the master places the building and a spawning phase follows in which the
// master creates zombies from the wave table, faster and heavier wave after
// wave; then a helicopter comes, and once the last zombie is gone the end
// panel opens and our character is parked. The scene is darkened when the
// manager is created. Outside the zombie kill mode it switches itself off.
//
// Wire contract (Rpcs): "RPC_StartBuilding" from anyone (0.15 s per sender),
// "FinishBuilding", "RPC_SyncWave" and "SpawnHelicopter" from the master.
// Zombies and the building are room objects, so a new master carries on.
class ZombieKillManager : public Networked<ZombieKillManager> {
public:
    static constexpr std::int32_t kViewId = 40;
    static constexpr const char* kStartTimeKey = "zStartTime";
    static constexpr const char* kWrongModeLine =
        "[ZombieKillManager] Текущий режим {0}, а не ZombieKill. Менеджер отключается.";
    static constexpr const char* kWaveText = "ВОЛНА: {0}";
    static constexpr const char* kBuildTimerText = "Строительство: {0:F0} сек";
    static constexpr const char* kBuildDoneText = "Строительство завершено!";
    static constexpr float kStartCooldown = 0.15f;
    static constexpr float kSpawnDelay = 3.0f;
    static constexpr float kHelicopterDelay = 5.0f;
    static constexpr float kEndCheckPeriod = 1.5f;
    static constexpr float kRingRadius = 35.0f;
    static constexpr float kRingHeight = 2.0f;

    static const RpcTable& Rpcs();
    static WorldStatic<Handle<ZombieKillManager>> instance;
    static StaticEvent<int> WaveChanged;

    // The table the mode plays (twelve rows of 40 s).
    static std::vector<Wave> DefaultWaves();

    // ---- fields ----
    std::vector<std::string> zombieTemplates;
    std::vector<Handle<Transform>> zombieSpawnPoints;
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
    float zombieSpawnDuration = 120.0f;
    std::string helicopterTemplate;
    Handle<Transform> helicopterSpawnPoint;
    Handle<GameObject> endPanel;
    bool changeLightingAutomatically = true;
    Handle<Light> mainDirectionalLight;
    float scaryLightIntensity = 0.05f;
    Color scaryLightColor{0.2f, 0.25f, 0.35f, 1.0f};
    Color scaryAmbientColor{0.03f, 0.03f, 0.05f, 1.0f};
    Color scaryFogColor{0.01f, 0.02f, 0.02f, 1.0f};
    float scaryFogDensity = 0.07f;

    // The helicopter's local copy once shown.
    Handle<GameObject> helicopter;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations ----
    const Wave& GetCurrentWave() const;
    // The build button's action on any client.
    void RequestStartBuilding();
    // Master only.
    void CreateZombie();
    void ShowWaveNumber();
    void ApplyScaryLighting();
    void AdvanceWaveIfDue();
    // The index whose running weight first reaches a draw in [0, total];
    // weights past `templateCount` are left out; 0 for no weights.
    static int PickZombieIndex(const std::vector<float>& chances, std::size_t templateCount,
                               float draw01);
    // Zombies left in the scene (active ones).
    static std::size_t LivingZombies();

    // ---- remote calls ----
    void RPC_StartBuilding(double startTime, const RpcInfo& info);
    void FinishBuilding();
    void RPC_SyncWave(int newWaveIndex, double newWaveStartTime);
    void SpawnHelicopter();

private:
    double Now() const;
    bool IsMaster() const;
    Routine WaveRoutine();
    void ReceiveSyncWave(int newWaveIndex, double newWaveStartTime, const RpcInfo& info);
};

}  // namespace sk

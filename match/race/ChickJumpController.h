#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class Collider;

// The chick-jump parkour race, timed on each player's own client: touching
// the start volume starts a stopwatch shown on the HUD, touching the finish
// stops it, keeps the player's best time in the cloud statistics, tells the
// room the result in the chat and opens the race's final table with coins
// that grow the faster the run was. It sends no remote call of its own.
class ChickJumpController : public NetworkBehaviour {
public:
    static constexpr const char* kWrongTagLine =
        "[ChickJump] ТЕГ НЕ СОВПАЛ! Объект: {0}, Тег: {1}. Ожидался: {2}";
    static constexpr const char* kNoViewLine = "[ChickJump] У объекта {0} нет NetworkView";
    static constexpr const char* kNotOursLine =
        "[ChickJump] Объект {0} принадлежит не локальному игроку";
    static constexpr const char* kNoHudLine = "[ChickJump] ОШИБКА: FragsWidget.instance ПОТЕРЯН!";
    static constexpr const char* kRecordOpen = "<color=yellow>🔥 НОВЫЙ РЕКОРД! Игрок ";
    static constexpr const char* kPlainOpen = "<color=red>Игрок ";
    static constexpr const char* kRunMiddle = " прошёл паркур за ";
    static constexpr const char* kRunClose = "!</color>";
    // The reward stops growing for runs this slow or slower.
    static constexpr int kRewardSeconds = 120;

    static WorldStatic<Handle<ChickJumpController>> instance;

    std::string targetTag = "Player";
    int baseReward = 45;
    bool isRunning = false;
    float elapsed = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnStartTriggered(Collider& collider);
    void OnFinishTriggered(Collider& collider);

    // Minutes within the hour, seconds and hundredths: 65.237 s is "01:05.23".
    static std::string FormatTime(float seconds);
    // base + max(0, 120 - whole seconds of the run).
    static int Reward(int base, float seconds);
    int RewardFor(float seconds) const { return Reward(baseReward, seconds); }

private:
    bool TagMatches(const Collider& collider) const;
};

}  // namespace sk

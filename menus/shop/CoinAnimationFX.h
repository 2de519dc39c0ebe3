#pragma once

#include <functional>

#include "platform/anim/AnimationCurve.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The scene's coin burst: coins spread from a point, then fly one after the
// other to a target (a balance label), calling back as each arrives.
class CoinAnimationFX : public MonoBehaviour {
public:
    static WorldStatic<Handle<CoinAnimationFX>> Instance;

    Handle<GameObject> _coinTemplate;
    Handle<Transform> _canvasParent;
    int _coinsCount = 12;
    float _spreadRadius = 120.0f;
    float _spreadDuration = 0.3f;
    float _flyDuration = 0.7f;
    AnimationCurve _flyCurve;

    static constexpr float kSpreadStagger = 0.015f;
    static constexpr float kFlyStagger = 0.04f;
    static constexpr float kFlyScale = 0.4f;

    void Awake() override;
    void OnDestroy() override;

    void PlayCoinFlight(const Vector3& from, Transform* target, std::function<void()> arrived);
    Routine BurstRoutine(Vector3 from, Handle<Transform> target, std::function<void()> arrived);
    Routine MoveCoinRoutine(Handle<GameObject> coin, Vector3 start, Vector3 end, Vector3 endScale,
                            float duration, bool fly, std::function<void()> arrived);

    // The live effect of the current world, or nullptr.
    static CoinAnimationFX* Current();
};

}  // namespace sk

#pragma once

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Adds one minute to the cloud "playHours" for each full minute signed in.
class PlayTimeTracker : public MonoBehaviour {
public:
    static constexpr float kMinuteSeconds = 60.0f;
    static constexpr float kMinuteInHours = 1.0f / 60.0f;

    float elapsed = 0.0f;
    bool isSyncing = false;

    // One per world: a scene that adds another (the sign-in scene on a return)
    // must not count the same minute twice.
    static WorldStatic<Handle<PlayTimeTracker>> instance;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // Counts `deltaTime` seconds; the frame callback passes the frame time.
    void Tick(float deltaTime);
    Task<> SyncPlayTimeAsync();
};

}  // namespace sk

/*
 * Counts frame time while an account is logged in and adds a minute to the cloud total each time
 * 60 seconds have gathered. The total isn't kept locally: each sync reads it, adds to it and
 * writes it back, so isSyncing keeps Tick from starting one while another runs. A single tracker
 * per world does the counting.
 */
#include "core/session/PlayTimeTracker.h"

#include <string>
#include <vector>

#include "core/session/GameSession.h"
#include "core/session/PlayerDataManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk {

namespace {
constexpr const char* kPlayHours = "playHours";
}

WorldStatic<Handle<PlayTimeTracker>> PlayTimeTracker::instance;

void PlayTimeTracker::Awake() {
    PlayTimeTracker* current = instance.Get().Get();
    if (current != nullptr && current != this) {
        Object::Destroy(&gameObject());
        return;
    }
    *instance = this;
}

void PlayTimeTracker::OnDestroy() {
    // A destroyed duplicate must not empty the slot of the tracker that stays.
    if (instance.Get().Get() == this)
        *instance = nullptr;
}

void PlayTimeTracker::Start() {
    Object::DontDestroyOnLoad(&gameObject());
}

void PlayTimeTracker::Update() {
    Tick(Time::deltaTime());
}

void PlayTimeTracker::Tick(float deltaTime) {
    GameSession* session = GameSession::GetInstance();
    if (session == nullptr || !session->isLoggedIn || !CloudServices::Current().Auth().IsSignedIn())
        return;
    elapsed += deltaTime;
    if (elapsed >= kMinuteSeconds) {
        elapsed = 0.0f;
        if (!isSyncing)
            SyncPlayTimeAsync();
    }
}

Task<> PlayTimeTracker::SyncPlayTimeAsync() {
    Handle<PlayTimeTracker> self(this);
    isSyncing = true;
    CloudStore& store = CloudServices::Current().Store();
    std::vector<std::string> keys{kPlayHours};
    CloudResult<CloudValues> loaded = co_await store.Load(std::move(keys));
    if (!self)
        co_return;
    // Stops rather than going on from 0, which would replace the stored total with a single
    // minute. The flag is released so that the next minute can sync.
    if (!loaded) {
        Debug::LogError("[PlayTimeTracker] Ошибка сохранения времени: " + loaded.error().message);
        isSyncing = false;
        co_return;
    }
    float current = 0.0f;
    auto found = loaded.value().find(kPlayHours);
    if (found != loaded.value().end())
        current = PlayerDataManager::ReadFloat(found->second, 0.0f);
    CloudValues values;
    // The total is in hours: 1.5 becomes about 1.5167, and a record without the key starts at
    // about 0.0167.
    values.emplace(kPlayHours, CloudValue(current + kMinuteInHours));
    CloudStatus saved = co_await store.Save(std::move(values));
    if (!self)
        co_return;
    if (!saved)
        Debug::LogError("[PlayTimeTracker] Ошибка сохранения времени: " + saved.error().message);
    isSyncing = false;
}

}  // namespace sk

/*
 * Keeps one session per world: the first object to wake takes the slot and survives scene loads,
 * while a later one destroys its own game object.
 */
#include "core/session/GameSession.h"

#include "platform/engine/GameObject.h"

namespace sk {

WorldStatic<Handle<GameSession>> GameSession::instance_;
StaticEvent<> GameSession::AccountDataCleared;

GameSession* GameSession::GetInstance() {
    return instance_.Get().Get();
}

void GameSession::SetInstance(GameSession* session) {
    *instance_ = session;
}

void GameSession::Awake() {
    GameSession* current = GetInstance();
    if (current != nullptr && current != this) {
        Object::Destroy(&gameObject());
        return;
    }
    SetInstance(this);
    Object::DontDestroyOnLoad(&gameObject());
}

void GameSession::OnDestroy() {
    // A rejected duplicate is destroyed too and passes through here, so only the holder may empty
    // the slot.
    if (GetInstance() == this)
        SetInstance(nullptr);
}

void GameSession::ClearSession() {
    userId.clear();
    badge = "none";
    isLoggedIn = false;
    isBanned = false;
    secretItems.clear();
}

// The new component is returned directly, so callers need no null check.
GameSession& GameSession::FindOrCreate() {
    if (GameSession* current = GetInstance())
        return *current;
    GameObject& object = GameObject::Create(kObjectName);
    return object.AddComponent<GameSession>();
}

}  // namespace sk

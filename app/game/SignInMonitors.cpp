/*
 * Follows the session from frame to frame and turns the account checks on and off with it. Update
 * compares the session's user id with monitoredPlayer_, and a difference between the two is what
 * triggers work. Awake registers one object per world and OnDestroy releases it; Update does
 * nothing on an object that is not registered.
 */
#include "app/game/SignInMonitors.h"

#include "core/moderation/BanManager.h"
#include "core/moderation/SecurityManager.h"
#include "core/session/GameSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace sk {

WorldStatic<Handle<SignInMonitors>> SignInMonitors::instance;

void SignInMonitors::Awake() {
    SignInMonitors* current = (*instance).Get();
    if (current != nullptr && current != this) {
        Object::Destroy(&gameObject());
        return;
    }
    *instance = this;
    Object::DontDestroyOnLoad(&gameObject());
}

void SignInMonitors::OnDestroy() {
    // A duplicate destroyed by Awake also ends here and must not clear the pointer to the
    // registered object.
    if ((*instance).Get() == this)
        *instance = nullptr;
}

void SignInMonitors::Update() {
    if ((*instance).Get() != this)
        return;
    const GameSession* session = GameSession::GetInstance();
    // The sign-in sets isLoggedIn only after its ban test has passed.
    const bool signedIn = session != nullptr && session->isLoggedIn && !session->userId.empty();
    if (!signedIn) {
        if (!monitoredPlayer_.empty()) {
            // Clearing the id makes the stop run once per sign-out and lets the same account start
            // the checks again later.
            monitoredPlayer_.clear();
            if (BanManager* bans = BanManager::Instance())
                bans->StopBanChecks();
            if (SecurityManager* security = SecurityManager::GetInstance())
                security->StopSecurityChecks();
        }
        return;
    }
    if (session->userId == monitoredPlayer_)
        return;
    BanManager* bans = BanManager::Instance();
    SecurityManager* security = SecurityManager::GetInstance();
    if (bans == nullptr || security == nullptr) {
        Debug::LogWarning("[SignInMonitors] No ban or security manager to start");
        monitoredPlayer_ = session->userId;  // warned once per account
        return;
    }
    monitoredPlayer_ = session->userId;
    bans->StartBanMonitoring();
    security->StartSecurityMonitoring(monitoredPlayer_);
}

}  // namespace sk

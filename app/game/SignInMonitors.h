#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Starts the account monitors once a player has signed in: the ban monitor
// and the security monitor (given the player id), once per signed-in
// account, and stops their checks when the player signs out. One per world;
// survives scene loads.
class SignInMonitors : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "SignInMonitors";

    static WorldStatic<Handle<SignInMonitors>> instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The player the monitors were last started for; empty while signed out.
    const std::string& monitoredPlayer() const { return monitoredPlayer_; }

private:
    std::string monitoredPlayer_;
};

}  // namespace sk

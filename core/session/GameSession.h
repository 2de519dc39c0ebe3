#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The signed-in account as the rest of the game sees it. Lives on a scene
// object named "GameSession" that survives scene changes; one per world.
class GameSession : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "GameSession";

    std::string userId;  // cloud player id; empty when nobody is signed in
    std::string badge = "none";
    bool isLoggedIn = false;
    bool isBanned = false;
    std::vector<std::string> secretItems;  // hidden catalogue items this account may see

    // The world's session, or nullptr.
    static GameSession* GetInstance();
    static void SetInstance(GameSession* session);

    // Raised by the sign-in when it resets every account-bound local copy, so
    // managers of other libraries (purchases, loadout...) clear theirs without
    // the sign-in knowing them.
    static StaticEvent<> AccountDataCleared;

    void Awake() override;
    void OnDestroy() override;

    // Back to the signed-out state; secretItems stays the same list object.
    void ClearSession();

    // Finds the session or makes one on a new "GameSession" object.
    static GameSession& FindOrCreate();

private:
    static WorldStatic<Handle<GameSession>> instance_;
};

}  // namespace sk

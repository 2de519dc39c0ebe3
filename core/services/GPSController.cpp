/*
 * Passes sign-in and leaderboard requests to the world's games service. Both methods are also
 * listed in the message table, so they can be called by name.
 */
#include "core/services/GPSController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/services/GamesService.h"

namespace sk {

void GPSController::DeclareMessages(MessageTable& t) {
    t.Add("SignIn", &GPSController::SignIn);
    t.Add("ShowLeaderboard", &GPSController::ShowLeaderboard);
}

void GPSController::SignIn() {
    // The result arrives through a callback that captures nothing, so it does not depend on this
    // component still existing. It only logs the outcome.
    world().Service<GamesService>().Authenticate([](GamesSignInStatus status) {
        if (status == GamesSignInStatus::Success) {
            Debug::Log("Login successful!");
        } else {
            Debug::LogWarning("Failed to sign in with Google Play Games.");
        }
    });
}

void GPSController::ShowLeaderboard() {
    world().Service<GamesService>().ShowLeaderboard(leaderboardId);
}

void GPSController::ReportScore(int) {}

}  // namespace sk

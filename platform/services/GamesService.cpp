/*
 * Records sign-in and leaderboard requests and answers them from a preset status. Authenticate
 * picks the answer at once but posts its delivery to the world; that posted step sets the flag
 * ShowLeaderboard checks, so a board asked for before the answer arrives is refused.
 */
#include "platform/services/GamesService.h"

#include <memory>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/World.h"

namespace sk {

namespace {
constexpr std::size_t kMaxKeptRequests = 256;
constexpr std::size_t kMaxBoardIdBytes = 256;
}  // namespace

const char* GamesSignInStatusName(GamesSignInStatus status) {
    switch (status) {
        case GamesSignInStatus::Success:
            return "Success";
        case GamesSignInStatus::Canceled:
            return "Canceled";
        case GamesSignInStatus::NotAvailable:
            return "NotAvailable";
        case GamesSignInStatus::Failed:
            return "Failed";
    }
    return "Unknown";
}

GamesService::GamesService(World& world) : world_(world) {}

bool GamesService::available() const {
    return world_.device().platform() != PlatformKind::Desktop;
}

void GamesService::Authenticate(SignInCallback done) {
    ++signInRequests_;
    const GamesSignInStatus status = available() ? answer_ : GamesSignInStatus::NotAvailable;
    // The answer is decided now and delivered next frame; the flag follows it.
    world_.Post([this, status, done = std::move(done)] {
        // Set before the callback runs, so the callback can already show a leaderboard. A later
        // answer other than Success clears it again.
        authenticated_ = status == GamesSignInStatus::Success;
        if (done)
            done(status);
    });
}

bool GamesService::ShowLeaderboard(const std::string& leaderboardId) {
    // Recorded ahead of the availability check, so refused requests are listed too; an id is cut
    // to 256 bytes.
    if (leaderboardRequests_.size() < kMaxKeptRequests)
        leaderboardRequests_.push_back(leaderboardId.substr(0, kMaxBoardIdBytes));
    if (!available() || !authenticated_) {
        world_.log().Info("Games service: leaderboard not available");
        return false;
    }
    ++leaderboardsShown_;
    return true;
}

}  // namespace sk

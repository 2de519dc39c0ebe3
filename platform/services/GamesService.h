#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sk {

class World;

enum class GamesSignInStatus { Success, Canceled, NotAvailable, Failed };

const char* GamesSignInStatusName(GamesSignInStatus status);

// The phone's games service (sign-in and the leaderboard view). None exists
// here: the layer records what it is asked. On a desktop every sign-in answers
// NotAvailable; on a phone it answers what the test (or a later real service)
// set, NotAvailable by default. Answers arrive on the world's main thread in
// the next frame, like a real service's.
class GamesService {
public:
    using SignInCallback = std::function<void(GamesSignInStatus)>;

    explicit GamesService(World& world);

    void Authenticate(SignInCallback done);
    bool isAuthenticated() const { return authenticated_; }
    int signInRequests() const { return signInRequests_; }

    // What a phone answers from now on (a desktop stays NotAvailable).
    void SetSignInAnswer(GamesSignInStatus status) { answer_ = status; }

    // Shows the leaderboard view (an empty id: all boards). False when the
    // service is not available or nobody is signed in; every request is kept.
    bool ShowLeaderboard(const std::string& leaderboardId = {});
    const std::vector<std::string>& leaderboardRequests() const { return leaderboardRequests_; }
    int leaderboardsShown() const { return leaderboardsShown_; }

private:
    bool available() const;

    World& world_;
    GamesSignInStatus answer_ = GamesSignInStatus::NotAvailable;
    bool authenticated_ = false;
    int signInRequests_ = 0;
    int leaderboardsShown_ = 0;
    std::vector<std::string> leaderboardRequests_;
};

}  // namespace sk

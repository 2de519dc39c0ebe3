#pragma once

#include <string>

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// The games-service sign-in and leaderboard buttons.
class GPSController : public MonoBehaviour {
public:
    // Which board the button opens; empty: all of them.
    std::string leaderboardId;

    static void DeclareMessages(MessageTable& t);

    void SignIn();
    void ShowLeaderboard();
    // Scores are not sent to the games service.
    static void ReportScore(int score);
};

}  // namespace sk

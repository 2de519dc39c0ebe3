#pragma once

namespace sk {

// The team scores of the current period, kept by the in-match controller.
struct TeamsScores {
    int TeamAScore = 0;
    int TeamBScore = 0;
};

}  // namespace sk

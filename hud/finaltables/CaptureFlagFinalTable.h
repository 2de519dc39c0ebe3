#pragma once

#include <optional>

#include "match/rooms/TeamID.h"
#include "match/rooms/TeamsScores.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// The capture-the-flag table: the captures of both sides (ours first), and a
// fixed reward for a win or a defeat. It reads and resets the scores of the
// scene's capture-the-flag manager; without one it stays hidden.
class CaptureFlagFinalTable : public MonoBehaviour {
public:
    static constexpr float kUnlockDelay = 0.35f;
    static constexpr int kWinCoins = 7;
    static constexpr int kWinExperience = 14;
    static constexpr int kDefeatCoins = 3;
    static constexpr int kDefeatExperience = 6;

    // ---- set on the scene object ----
    Handle<Text> totalExpLabel;
    Handle<Text> totalCoinsLabel;
    Handle<Text> teamAScoreText;  // our side's captures
    Handle<Text> teamBScoreText;
    Handle<GameObject> lockPanel;
    TeamID winnerTeam = TeamID::None;

    static void DeclareMessages(MessageTable& t);

    void ShowResult();
    // The same, for the captures of both teams.
    void ShowResult(TeamsScores captures);
    void Hide();
    void OnPlayAgain();
    void OnLoadMenu();
    void ShowAds();

private:
    // The capture-the-flag manager's scores, and their reset.
    static std::optional<TeamsScores> ModeScores();
    static void ResetModeScores();
};

}  // namespace sk

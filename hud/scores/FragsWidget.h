#pragma once

#include <optional>
#include <string>

#include "match/rooms/TeamsScores.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sk {

class CharacterMotor;

// The score strip at the top of the match screen: at start it shows the one
// panel of the current mode, then redraws the numbers whenever the match
// reports a change (our frags, the team scores, the duel and classic rounds,
// the battle royale's survivors, the chick-jump run). It decides nothing:
// every number comes from the match controller, the mode controllers or the
// characters. Reached through `instance` and the window's `fragsWidget`.
class FragsWidget : public MonoBehaviour {
public:
    static constexpr const char* kDuelWaitingText = "WAITING FOR PLAYERS...";
    static constexpr const char* kDuelWarmupText = "WARMUP: {0}s\nFight to warm up!";
    // The battle royale's count of survivors, repeated by name.
    static constexpr float kAliveCountPeriod = 1.0f;

    static WorldStatic<Handle<FragsWidget>> instance;

    // ---- set on the scene object, in this order ----
    Handle<GameObject> DeathMatchPanel;
    Handle<GameObject> TeamFightPanel;
    Handle<GameObject> ZombieSurvPanel;
    Handle<GameObject> BattleRoyalePvPPanel;
    Handle<GameObject> BattleRoyaleTeamsPanel;
    Handle<GameObject> BombPlantPanel;
    Handle<GameObject> SniperFightPanel;
    Handle<GameObject> ZombieKillPanel;
    Handle<GameObject> BossFightPanel;
    Handle<GameObject> SandboxPanel;
    Handle<GameObject> ClassicPanel;
    Handle<GameObject> DuelModePanel;
    Handle<Text> fragsCount;
    Handle<Text> TeamA_fragsCount;
    Handle<Text> TeamB_fragsCount;
    Handle<Text> classicTeamAScore;
    Handle<Text> classicTeamBScore;
    Handle<Text> classicRoundText;
    Handle<Text> classicStateText;
    Handle<Text> classicTimerText;
    Handle<GameObject> duelScorePanel;
    Handle<Text> duelScoreTeamA;
    Handle<Text> duelScoreTeamB;
    Handle<Text> duelStatusText;
    Handle<Image> teamA_icon;
    Handle<Image> teamB_icon;
    Handle<GameObject> teamA_indc;
    Handle<GameObject> teamB_indc;
    Handle<GameObject> OtherPlayersListBtn;
    Handle<Text> battleRoyalePvPalivesText;
    Handle<Text> curZWave;
    Handle<GameObject> chickJumpPanel;
    Handle<Text> chickJumpTimerText;

    // The widget of the current world, or nullptr.
    static FragsWidget* Get() { return (*instance).Get(); }

    static void DeclareMessages(MessageTable& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Redraws the numbers of the current mode.
    void RefreshScores();
    void OnOurPlayerCreated(CharacterMotor* character);
    void OnPlayerKilled(CharacterMotor* character);
    void OnScoreChanged(CharacterMotor* character);
    // The characters still alive, in the battle royale.
    void UpdateAlivePlayers();
    void SetTeamFrags(int a, int b);
    void RefreshClassicScores();
    void SetClassicStateText(const std::string& text);
    void SetClassicRound(int round);
    // Seconds rounded up, as minutes and seconds of two digits each.
    void SetClassicTimer(float seconds);
    void SetDuelPanelVisible(bool visible);
    void ShowDuelWaiting();
    void ShowDuelWarmup(int seconds);
    void ShowDuelScores();
    void SetChickJumpPanelVisible(bool visible);
    void SetChickJumpTimer(const std::string& text);
    // Hides every panel and shows the current mode's.
    void ShowModePanel();

private:
    Routine TeamIndicatorRoutine(Handle<CharacterMotor> character);
    // The round scores of the duel and classic controllers, when one is
    // present.
    static std::optional<TeamsScores> DuelScores();
    static std::optional<TeamsScores> ClassicScores();
};

}  // namespace sk

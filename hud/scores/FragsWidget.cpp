/*
 * Keeps the match's score strip up to date. Awake claims the single instance and subscribes to the
 * match events; Start picks the panel of the mode and, in the battle royales, starts a repeating
 * count of survivors. The events lead to RefreshScores, which reads the current numbers from the
 * controllers according to the mode instead of taking them from the event, so a repeated event
 * just draws the same values again. The duel, classic and chick-jump methods set their own texts
 * and panels directly.
 */
#include "hud/scores/FragsWidget.h"

#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "match/modes/ClassicModeController.h"
#include "match/modes/WingmanModeController.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "platform/base/Format.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<FragsWidget>> FragsWidget::instance;

namespace {

using menu_ui::SetActive;
using menu_ui::SetText;

}  // namespace

void FragsWidget::DeclareMessages(MessageTable& t) {
    // InvokeRepeating in Start finds the method by this string, so the two names must stay the
    // same.
    t.Add("UpdateAlivePlayers", &FragsWidget::UpdateAlivePlayers);
}

void FragsWidget::Awake() {
    // A widget that loses the claim subscribes to nothing, so events reach only the registered
    // one.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    // Each subscription goes with this widget.
    GameController::OurPlayerCreated.Subscribe(
        *this, [this](CharacterMotor* character) { OnOurPlayerCreated(character); });
    GameController::PlayerKilled.Subscribe(
        *this, [this](CharacterMotor* character) { OnPlayerKilled(character); });
    CharacterMotor::ScoreChanged.Subscribe(
        *this, [this](CharacterMotor* character) { OnScoreChanged(character); });
    SetText(fragsCount, "0");
}

void FragsWidget::Start() {
    ShowModePanel();
    const GameMode mode = *MultiplayerController::gameType;
    // The period is also passed as the first delay, so the first repeated count comes one second
    // after Start. Kills update the number at once through OnPlayerKilled; the repeat picks up
    // changes that come without that event.
    if (mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams)
        InvokeRepeating("UpdateAlivePlayers", kAliveCountPeriod, kAliveCountPeriod);
}

void FragsWidget::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void FragsWidget::ShowModePanel() {
    // Everything is hidden first, the duel score panel and both team indicators included, so
    // whatever was left on in the scene does not show. The switch then only has to turn panels on.
    for (const Handle<GameObject>* panel :
         {&DeathMatchPanel, &TeamFightPanel, &ZombieSurvPanel, &BattleRoyalePvPPanel,
          &BattleRoyaleTeamsPanel, &BombPlantPanel, &SniperFightPanel, &ZombieKillPanel,
          &BossFightPanel, &SandboxPanel, &ClassicPanel, &DuelModePanel, &duelScorePanel,
          &chickJumpPanel, &teamA_indc, &teamB_indc})
        SetActive(*panel, false);
    switch (*MultiplayerController::gameType) {
        case GameMode::PvP:
            SetActive(DeathMatchPanel, true);
            break;
        case GameMode::TeamFight:
        case GameMode::OnlyKnifes:
            SetActive(TeamFightPanel, true);
            break;
        case GameMode::SniperFight:
            // RefreshScores treats this mode as a team one, so the team panel is shown beside its
            // own.
            SetActive(SniperFightPanel, true);
            SetActive(TeamFightPanel, true);
            break;
        case GameMode::ZombieSurvival:
            SetActive(ZombieSurvPanel, true);
            break;
        case GameMode::BattleRoyalePvP:
            SetActive(BattleRoyalePvPPanel, true);
            break;
        case GameMode::BattleRoyaleTeams:
            SetActive(BattleRoyaleTeamsPanel, true);
            break;
        case GameMode::ZombieKill:
            SetActive(ZombieKillPanel, true);
            break;
        case GameMode::Duels:
            // The score panel inside the duel stays hidden until ShowDuelScores.
            SetActive(DuelModePanel, true);
            break;
        case GameMode::Sandbox:
            SetActive(SandboxPanel, true);
            break;
        case GameMode::PlantBomb:
            SetActive(BombPlantPanel, true);
            break;
        case GameMode::Classic:
            SetActive(ClassicPanel, true);
            break;
        // A mode without a case shows no panel at all.
        default:
            break;
    }
}

// ------------------------------------------------------------------ the numbers

std::optional<TeamsScores> FragsWidget::DuelScores() {
    const WingmanModeController* duel = WingmanModeController::Get();
    // An empty result means there is no controller, which the caller can tell apart from a real
    // score of 0 to 0.
    if (duel == nullptr)
        return std::nullopt;
    return TeamsScores{duel->teamAScore, duel->teamBScore};
}

std::optional<TeamsScores> FragsWidget::ClassicScores() {
    const ClassicModeController* classic = ClassicModeController::Get();
    if (classic == nullptr)
        return std::nullopt;
    return TeamsScores{classic->teamAScore, classic->teamBScore};
}

void FragsWidget::RefreshScores() {
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    // Duels and Classic return from their cases, so our own frag count is redrawn only in the
    // other modes.
    switch (*MultiplayerController::gameType) {
        case GameMode::TeamFight:
        case GameMode::OnlyKnifes:
        case GameMode::SniperFight:
            SetTeamFrags(controller->teamScores.TeamAScore, controller->teamScores.TeamBScore);
            break;
        case GameMode::Duels: {
            // The duel score goes to two pairs of labels, its own and the shared team ones.
            // Without a duel controller they show 0, while the classic labels are then left as
            // they are.
            const std::optional<TeamsScores> duel = DuelScores();
            const std::string a = duel ? std::to_string(duel->TeamAScore) : "0";
            const std::string b = duel ? std::to_string(duel->TeamBScore) : "0";
            SetText(duelScoreTeamA, a);
            SetText(duelScoreTeamB, b);
            SetText(TeamA_fragsCount, a);
            SetText(TeamB_fragsCount, b);
            return;
        }
        case GameMode::Classic:
            RefreshClassicScores();
            return;
        default:
            break;
    }
    if (const CharacterMotor* ours = controller->OurPlayer.Get())
        SetText(fragsCount, std::to_string(ours->fragsCount));
}

void FragsWidget::OnOurPlayerCreated(CharacterMotor* character) {
    // Without a character there is no indicator to choose, but the numbers are still redrawn.
    if (character != nullptr)
        StartCoroutine(TeamIndicatorRoutine(character));
    UpdateAlivePlayers();
    RefreshScores();
}

void FragsWidget::OnPlayerKilled(CharacterMotor* character) {
    (void)character;
    UpdateAlivePlayers();
    RefreshScores();
}

void FragsWidget::OnScoreChanged(CharacterMotor* character) {
    (void)character;
    RefreshScores();
}

// Holds a handle, not a pointer, because the character may be destroyed while the routine waits
// between frames. The loop then ends, and the null check after it leaves both indicators hidden.
Routine FragsWidget::TeamIndicatorRoutine(Handle<CharacterMotor> character) {
    co_await NextFrame{};
    co_await NextFrame{};
    // Our character reads its team as its start-up ends, which a slow first
    // frame can put later than two frames: until then it has no team.
    while (character && !character->StartUpDone())
        co_await NextFrame{};
    const CharacterMotor* ours = character.Get();
    if (ours == nullptr)
        co_return;
    // Any team but A (none included) shows B's indicator.
    SetActive(ours->myTeam == TeamID::TeamA ? teamA_indc : teamB_indc, true);
}

void FragsWidget::UpdateAlivePlayers() {
    const GameController* controller = GameController::Get();
    // Kills bring this call in every mode, so a missing label ends it before any counting is done.
    if (!battleRoyalePvPalivesText || controller == nullptr)
        return;
    int alive = 0;
    for (const CharacterMotor* character : controller->GetAllPlayers())
        alive += character->IsAlive() ? 1 : 0;
    SetText(battleRoyalePvPalivesText, std::to_string(alive));
}

void FragsWidget::SetTeamFrags(int a, int b) {
    SetText(TeamA_fragsCount, std::to_string(a));
    SetText(TeamB_fragsCount, std::to_string(b));
}

void FragsWidget::RefreshClassicScores() {
    const std::optional<TeamsScores> classic = ClassicScores();
    if (!classic)
        return;
    SetText(classicTeamAScore, std::to_string(classic->TeamAScore));
    SetText(classicTeamBScore, std::to_string(classic->TeamBScore));
}

void FragsWidget::SetClassicStateText(const std::string& text) {
    SetText(classicStateText, text);
}

void FragsWidget::SetClassicRound(int round) {
    SetText(classicRoundText, "ROUND " + std::to_string(round));
}

void FragsWidget::SetClassicTimer(float seconds) {
    // Rounding up keeps 00:00 for when the time has run out: 0.3 seconds gives 1 and shows 00:01,
    // while 89.2 gives 90 and shows 01:30. Minutes are not split into hours, so 3600 seconds shows
    // 60:00.
    const int s = static_cast<int>(std::ceil(seconds));
    SetText(classicTimerText, Format::String("{0:00}:{1:00}", s / 60, s % 60));
}

void FragsWidget::SetDuelPanelVisible(bool visible) {
    SetActive(DuelModePanel, visible);
}

void FragsWidget::ShowDuelWaiting() {
    // Waiting, warm-up and scores are three states of one panel. Each of the three methods sets
    // the panel, the status text and the score part, so they can follow one another in any order.
    SetActive(DuelModePanel, true);
    SetActive(duelStatusText, true);
    SetText(duelStatusText, kDuelWaitingText);
    SetActive(duelScorePanel, false);
}

void FragsWidget::ShowDuelWarmup(int seconds) {
    SetActive(DuelModePanel, true);
    SetActive(duelStatusText, true);
    // The seconds fill the placeholder, so 5 gives "WARMUP: 5s" above the second line.
    SetText(duelStatusText, Format::String(kDuelWarmupText, seconds));
    SetActive(duelScorePanel, false);
}

void FragsWidget::ShowDuelScores() {
    SetActive(DuelModePanel, true);
    SetActive(duelStatusText, false);
    SetActive(duelScorePanel, true);
    // Fills the labels as they appear, without waiting for the next event. The duel labels are
    // written only when the current mode is Duels.
    RefreshScores();
}

void FragsWidget::SetChickJumpPanelVisible(bool visible) {
    // ShowModePanel hides this panel and has no case that shows it, so it appears only through
    // this call, and one made before Start is undone there.
    SetActive(chickJumpPanel, visible);
}

void FragsWidget::SetChickJumpTimer(const std::string& text) {
    SetText(chickJumpTimerText, text);
}

}  // namespace sk

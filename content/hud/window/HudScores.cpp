// The scores widget's tree: one strip per mode at the top of the HUD.
#include <string>

#include "content/hud/window/HudTemplates.h"
#include "content/menus/MenuStyle.h"
#include "hud/scores/FragsWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

using namespace menu_style;

namespace {

// The strips sit under the timer, centred.
constexpr float kStripY = 270.0f;

// Places a strip at the shared spot. All strips start active and lie on top of each other, so
// those not wanted must be switched off through the widget's handles. A strip covers 248 to 292,
// just under the timer plate, which ends at 299.
Image& Strip(Transform& parent, std::string name, float width) {
    Image& strip =
        Panel(parent, std::move(name), Vector2(width, 44), 0, kStripY, HudTemplates::kStrip);
    // Lets presses through to whatever lies below the strip.
    strip.SetRaycastTarget(false);
    return strip;
}

// The box is 110 wide whatever the font size, so neighbours on one strip need centres at least 110
// apart to keep their boxes from overlapping.
Text& Figure(Transform& parent, std::string name, std::string text, float x, Color color,
             int size = 26) {
    Text& label = Label(parent, std::move(name), std::move(text), Vector2(110, 40), x, 0, size);
    label.SetFontStyle(FontStyle::Bold);
    label.SetColor(color);
    return label;
}

// A strip with a caption and one number.
Text& CaptionedFigure(Transform& parent, const std::string& name, const std::string& caption) {
    // The returned number must stay a direct child of the strip: BuildScores gets the strip to
    // show or hide from the number's parent.
    Image& strip = Strip(parent, name, 250);
    Figure(strip.transform(), "Caption", caption, -50, kText, 18);
    return Figure(strip.transform(), "Value", "0", 70, HudTemplates::kTimerColor);
}

}  // namespace

FragsWidget& HudTemplates::BuildScores(Transform& hud) {
    RectTransform& rect = RectTransform::Create("FragsWidget", &hud);
    // Filling the HUD keeps this object's centre on the HUD's, so the strips' positions count from
    // the same point as the timer's.
    Stretch(rect.gameObject());
    FragsWidget& widget = rect.gameObject().AddComponent<FragsWidget>();
    Transform& top = rect;

    // Deathmatch: our frags.
    Text& frags = CaptionedFigure(top, "DeathMatchPanel", "FRAGS");
    widget.DeathMatchPanel = &frags.transform().parent()->gameObject();
    widget.fragsCount = &frags;

    // Team fights: team A's score on the left, B's on the right, and a mark
    // under our own side.
    Image& teams = Strip(top, "TeamFightPanel", 300);
    widget.TeamFightPanel = &teams.gameObject();
    // The letters and the colon are fixed text, so no handle is kept for them; only the two scores
    // change.
    Figure(teams.transform(), "TeamA", "A", -125, kTeamAColor, 18);
    widget.TeamA_fragsCount = &Figure(teams.transform(), "TeamAScore", "0", -60, kTeamAColor);
    Figure(teams.transform(), "Versus", ":", 0, kText);
    widget.TeamB_fragsCount = &Figure(teams.transform(), "TeamBScore", "0", 60, kTeamBColor);
    Figure(teams.transform(), "TeamB", "B", 125, kTeamBColor, 18);
    // Each mark shares its score's x. At -26 and 5 high it covers -23.5 to -28.5, just below the
    // strip's lower edge at -22.
    Image& markA =
        Panel(teams.transform(), "TeamAIndicator", Vector2(90, 5), -60, -26, kTeamAColor);
    Image& markB = Panel(teams.transform(), "TeamBIndicator", Vector2(90, 5), 60, -26, kTeamBColor);
    // Unlike Strip, Panel does not turn presses off, so it is done by hand for both marks and for
    // the sniper panel below.
    markA.SetRaycastTarget(false);
    markB.SetRaycastTarget(false);
    widget.teamA_indc = &markA.gameObject();
    widget.teamB_indc = &markB.gameObject();

    // A thinner plate that can be shown together with the team strip: its top edge is at 236 + 11
    // = 247, one below that strip's lower edge at 248.
    Image& sniper = Panel(top, "SniperFightPanel", Vector2(300, 22), 0, kStripY - 34, kStrip);
    sniper.SetRaycastTarget(false);
    Label(sniper.transform(), "Caption", "SNIPERS ONLY", Vector2(290, 20), 0, 0, 14);
    widget.SniperFightPanel = &sniper.gameObject();

    // The number has to be built first, because the panel on the next line is found through it.
    widget.battleRoyalePvPalivesText = &CaptionedFigure(top, "BattleRoyalePvPPanel", "ALIVE");
    widget.BattleRoyalePvPPanel =
        &widget.battleRoyalePvPalivesText->transform().parent()->gameObject();
    Image& royaleTeams = Strip(top, "BattleRoyaleTeamsPanel", 250);
    Figure(royaleTeams.transform(), "Caption", "TEAM ROYALE", 0, kText, 18);
    widget.BattleRoyaleTeamsPanel = &royaleTeams.gameObject();

    // This strip shows only a fixed caption, so the panel is the only handle it needs.
    Image& zombies = Strip(top, "ZombieSurvPanel", 250);
    Figure(zombies.transform(), "Caption", "SURVIVE", 0, kText, 18);
    widget.ZombieSurvPanel = &zombies.gameObject();
    widget.curZWave = &CaptionedFigure(top, "ZombieKillPanel", "WAVE");
    widget.ZombieKillPanel = &widget.curZWave->transform().parent()->gameObject();
    for (auto [slot, name, caption] :
         {std::tuple{&widget.BombPlantPanel, "BombPlantPanel", "PLANT THE BOMB"},
          {&widget.BossFightPanel, "BossFightPanel", "BOSS"},
          {&widget.SandboxPanel, "SandboxPanel", "SANDBOX"}}) {
        // These modes have no figures, so each slot receives just the strip's object.
        Image& strip = Strip(top, name, 250);
        Figure(strip.transform(), "Caption", caption, 0, kText, 18);
        *slot = &strip.gameObject();
    }

    // Classic rounds: both scores, the round, the state and its timer.
    Image& classic = Strip(top, "ClassicPanel", 420);
    widget.ClassicPanel = &classic.gameObject();
    // The four boxes on this strip cover -225 to -115, -115 to -5, -5 to 105 and 115 to 225. They
    // touch but do not overlap, so there is no room for a wider round or timer box without moving
    // the others.
    widget.classicTeamAScore = &Figure(classic.transform(), "TeamAScore", "0", -170, kTeamAColor);
    widget.classicRoundText = &Figure(classic.transform(), "Round", "ROUND 1", -60, kText, 16);
    widget.classicTimerText = &Figure(classic.transform(), "Timer", "00:00", 50, kTimerColor, 18);
    widget.classicTeamBScore = &Figure(classic.transform(), "TeamBScore", "0", 170, kTeamBColor);
    // At -36 the line hangs below the strip, whose lower edge is at -22.
    widget.classicStateText =
        &Label(classic.transform(), "State", "", Vector2(400, 24), 0, -36, 16);

    // Duels: the status line, or the scores of both pairs.
    Image& duel = Strip(top, "DuelModePanel", 360);
    widget.DuelModePanel = &duel.gameObject();
    // The status sits on the strip itself, in the same middle area as the scores, and starts
    // empty.
    widget.duelStatusText = &Label(duel.transform(), "Status", "", Vector2(350, 40), 0, 0, 16);
    GameObject& duelScores =
        RectTransform::Create("DuelScorePanel", &duel.transform()).gameObject();
    // The group fills the strip, so the scores are still placed from the strip's centre, and both
    // can be hidden in one step without touching the status.
    Stretch(duelScores);
    widget.duelScorePanel = &duelScores;
    widget.duelScoreTeamA = &Figure(duelScores.transform(), "TeamAScore", "0", -60, kTeamAColor);
    widget.duelScoreTeamB = &Figure(duelScores.transform(), "TeamBScore", "0", 60, kTeamBColor);

    Image& chick = Strip(top, "ChickJumpPanel", 250);
    widget.chickJumpPanel = &chick.gameObject();
    // The starting text has two more digits after the point than the classic timer's, and sets the
    // width to allow for.
    widget.chickJumpTimerText = &Figure(chick.transform(), "Timer", "00:00.00", 0, kTimerColor);
    return widget;
}

}  // namespace sk

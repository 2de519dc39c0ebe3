/*
 * Builds the team screens on two canvases: one with the lobby counter, the team chooser and the
 * deathmatch board, the other with the players list and the button that opens it. Each component
 * is added to an inactive object and given its widgets there, and row templates stay inactive
 * outside the lists they serve. Two steps need the in-match window, which cannot be found during
 * the build, so they are left to link components: TeamSelectionLink hands over the chooser on
 * waking, and DeathMatchBoardLink moves the board at start.
 */
#include "content/hud/teams/TeamsHud.h"

#include <string>

#include "character/motor/CharacterMotor.h"
#include "content/hud/social/SocialStyle.h"
#include "content/hud/teams/DeathMatchBoardLink.h"
#include "content/hud/teams/TeamSelectionLink.h"
#include "hud/players/DeathMatchPanel.h"
#include "hud/players/PlayerDeathmatchListItem.h"
#include "hud/players/PlayersListWidget.h"
#include "hud/players/PlayersRowItem.h"
#include "hud/teams/BattleRoyaleLobbyWaitingPanel.h"
#include "hud/teams/TeamJoiningPlayerRow.h"
#include "hud/teams/TeamSelectionPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace social_style;

namespace {

// Over the social panels: while it shows, nothing else takes the pointer.
constexpr int kCanvasOrder = 40;
// Distance of each team's column from the middle. Lists are 380 wide, so team B's spans 220 - 190
// = 30 to 410, inside the chooser's half-width of 450.
constexpr float kColumn = 220.0f;
// Above the social panels (20) but below the chooser (40). The report form, at 60, still opens
// over this list.
constexpr int kPlayersCanvasOrder = 30;

GameObject& BuildTeamRow(Transform& parent) {
    // The 360-wide row splits into a name from -170 to 110 and a count from 115 to 175,
    // right-aligned so that the digits line up.
    GameObject& row = Node(parent, "TeamRow", Vector2(360, 36), 0, 0);
    row.AddComponent<Image>().SetColor(kRow);
    TeamJoiningPlayerRow& script = row.AddComponent<TeamJoiningPlayerRow>();
    script.playerName = &Label(row.transform(), "Name", "", Vector2(280, 32), -30, 0, 18);
    script.fragsCount = &Label(row.transform(), "Frags", "0", Vector2(60, 32), 145, 0, 18);
    script.fragsCount->SetAlignment(TextAnchor::MiddleRight);
    return row;
}

// One team's column: title, members, the join button and the "full" mark in
// its place.
void BuildColumn(Transform& panel, TeamSelectionPanel& script, bool teamA) {
    const float x = teamA ? -kColumn : kColumn;
    const std::string team = teamA ? "Team A" : "Team B";
    Label(panel, team + "Title", team, Vector2(380, 40), x, 140, 28)
        .SetAlignment(TextAnchor::MiddleCenter);
    ScrollRect& list = List(panel, team + "Players", Vector2(380, 260), x, -10);
    // Captures teamA by value, because the click comes long after this call has returned. The
    // chooser's script is looked up at that moment, and without one the press does nothing.
    Button& join = MakeButton(panel, teamA ? "SelectTeamA" : "SelectTeamB", "Join " + team,
                              Vector2(240, 56), x, -200, [teamA] {
                                  if (TeamSelectionPanel* selection = TeamSelectionPanel::Get())
                                      teamA ? selection->JoinToTeam_A() : selection->JoinToTeam_B();
                              });
    // Same size and place as the join button, so one can stand in for the other. It starts hidden,
    // and the script gets handles to both.
    Image& full = Panel(panel, teamA ? "FullTeamA" : "FullTeamB", Vector2(240, 56), x, -200, kRow);
    Label(full.transform(), "Text", team + " is full", Vector2(230, 50), 0, 0, 22)
        .SetAlignment(TextAnchor::MiddleCenter);
    full.gameObject().SetActive(false);
    if (teamA) {
        script.TeamAPlayersScrollContent = list.content();
        script.SelectTeamA_Btn = &join;
        script.FullTeamA_Btn = &full.gameObject();
    } else {
        script.TeamBPlayersScrollContent = list.content();
        script.SelectTeamB_Btn = &join;
        script.FullTeamB_Btn = &full.gameObject();
    }
}

GameObject& BuildPlayersRow(Transform& parent) {
    GameObject& row = Node(parent, "PlayersRow", Vector2(350, 36), 0, 0);
    row.AddComponent<Image>().SetColor(kRow);
    PlayersRowItem& script = row.AddComponent<PlayersRowItem>();
    // The name ends at 55, the score spans 60 to 110 and the report button 111 to 173, so wider
    // texts need the other columns moved within the half-width of 175.
    script.playerName = &Label(row.transform(), "Name", "", Vector2(220, 32), -55, 0, 18);
    script.score = &Label(row.transform(), "Score", "0", Vector2(50, 32), 85, 0, 18);
    script.score->SetAlignment(TextAnchor::MiddleRight);
    script.highlightColor = kHighlight;
    // Has no click handler from here; the row's component is given the button.
    script.reportButton = &MakeButton(row.transform(), "ReportButton", "Report", Vector2(62, 30),
                                      142, 0, {}, kDanger);
    return row;
}

// A list with its title above it; the title hides with the list.
ScrollRect& TitledList(Transform& parent, const std::string& name, const std::string& title,
                       Vector2 size, float x, float y) {
    ScrollRect& list = List(parent, name, size, x, y);
    // A child of the list, placed from its top edge: for a height of 400 the centre is at 200 + 22
    // = 222, and the 36-high title starts 4 above the list.
    Label(list.transform(), "Title", title, Vector2(size.x, 36), 0, size.y * 0.5f + 22, 24)
        .SetAlignment(TextAnchor::MiddleCenter);
    return list;
}

}  // namespace

void TeamsHud::AddObjects(World& world) {
    AddTeamSelection(world);
    AddPlayersList(world);
}

void TeamsHud::AddTeamSelection(World& world) {
    (void)world;
    Canvas& canvas = MakeCanvas(kCanvas, kCanvasOrder);
    // The lobby comes first because the chooser's script needs a handle to it. That handle is set
    // here, as neither builder knows the other's object.
    GameObject& lobby = BuildLobbyPanel(canvas);
    GameObject& selection = BuildTeamSelection(canvas);
    selection.GetComponent<TeamSelectionPanel>()->lobbyWaitingPanel = &lobby;
    BuildDeathMatchBoard(canvas);
}

GameObject& TeamsHud::BuildLobbyPanel(Canvas& canvas) {
    // Awake from the map's load on, so it counts every player who comes; in
    // the other modes it hides itself at once.
    GameObject& root = Node(canvas.transform(), kLobby, Vector2(420, 96), 0, 210);
    root.AddComponent<Image>().SetColor(kPanel);
    BattleRoyaleLobbyWaitingPanel& lobby = root.AddComponent<BattleRoyaleLobbyWaitingPanel>();
    Text& title =
        Label(root.transform(), "Title", "Waiting for players", Vector2(400, 34), 0, 24, 22);
    title.SetAlignment(TextAnchor::MiddleCenter);
    lobby.GO = &title.gameObject();
    // Reads as "1 / max": the current count is right-aligned up to -15, the slash fills -15 to 15,
    // and the maximum starts at 15, so the numbers hug the slash whatever their length.
    lobby.currentPlayersText =
        &Label(root.transform(), "Current", "1", Vector2(90, 40), -60, -20, 30);
    lobby.currentPlayersText->SetAlignment(TextAnchor::MiddleRight);
    Label(root.transform(), "Of", "/", Vector2(30, 40), 0, -20, 30)
        .SetAlignment(TextAnchor::MiddleCenter);
    lobby.maxPlayersText = &Label(root.transform(), "Max", "", Vector2(90, 40), 60, -20, 30);
    lobby.maxPlayersText->SetAlignment(TextAnchor::MiddleLeft);
    root.SetActive(true);
    return root;
}

GameObject& TeamsHud::BuildDeathMatchBoard(Canvas& canvas) {
    // Built aside; at start it moves under the scores widget's deathmatch
    // figure, just below its strip.
    GameObject& board = Node(canvas.transform(), kDeathMatchBoard, Vector2(240, 144), 0, -112);
    // Over the middle of the view: it never takes the pointer, and only its
    // rows are drawn.
    board.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    DeathMatchPanel& panel = board.AddComponent<DeathMatchPanel>();
    // List tints its background dark, which is cleared just below to leave the view free.
    ScrollRect& list = List(board.transform(), "Rows", Vector2(240, 144), 0, 0);
    if (Image* back = list.GetComponent<Image>())
        back->SetColor(Color(0, 0, 0, 0));
    panel.listContainer = list.content();
    // A child of the board and not of the list's content, so the layout never counts it. Five rows
    // take 5 * 24 + 4 * 4 = 136 of the 144 available.
    GameObject& row = Node(board.transform(), "Row", Vector2(230, 24), 0, 0);
    row.AddComponent<Image>().SetColor(kChatRow);
    PlayerDeathmatchListItem& item = row.AddComponent<PlayerDeathmatchListItem>();
    item.playerName = &Label(row.transform(), "Name", "", Vector2(170, 22), -25, 0, 15);
    item.score = &Label(row.transform(), "Score", "0", Vector2(50, 22), 85, 0, 15);
    item.score->SetAlignment(TextAnchor::MiddleRight);
    item.highlightColor = kHighlight;
    panel.listItemTemplate = &row;
    // The link goes on the canvas because the board is inactive: on the board itself, Start would
    // not run and nothing would ever show it.
    canvas.gameObject().AddComponent<DeathMatchBoardLink>().board = &board;
    return board;
}

void TeamsHud::AddPlayersList(World& world) {
    (void)world;
    Canvas& canvas = MakeCanvas(kPlayersCanvas, kPlayersCanvasOrder);
    BuildPlayersList(canvas);
    // Its button keeps to its corner on every screen shape.
    if (auto* rect = dynamic_cast<RectTransform*>(&canvas.transform()))
        WidgetFactory::PinToNearestEdges(*rect, Vector2(kReferenceWidth, kReferenceHeight));
}

GameObject& TeamsHud::BuildPlayersList(Canvas& canvas) {
    // Returned inactive, so the list is closed at first. The button that opens it therefore hangs
    // on the canvas and not on this root.
    GameObject& root = Node(canvas.transform(), kPlayersList, Vector2(0, 0), 0, 0);
    Stretch(root);
    PlayersListWidget& widget = root.AddComponent<PlayersListWidget>();
    // Reached by handle: the widget wakes when it is first shown.
    const Handle<PlayersListWidget> handle(&widget);
    // Beside the chat button, clear of the small controls at the top right.
    MakeButton(canvas.transform(), "PlayersButton", "Players", Vector2(110, 36), -465, 130,
               [handle] {
                   // The handle gives null once the widget is destroyed, and the press is then
                   // ignored. One button both opens and closes.
                   if (PlayersListWidget* list = handle.Get())
                       list->IsOpen() ? list->Close() : list->ShowPlayersList();
               });

    Image& panel = Panel(root.transform(), "Window", Vector2(820, 560), 0, 0);
    Label(panel.transform(), "Title", "Players", Vector2(600, 40), -80, 250, 26);
    MakeButton(panel.transform(), "CloseButton", "X", Vector2(44, 40), 380, 250, [handle] {
        if (PlayersListWidget* list = handle.Get())
            list->Close();
    });
    // Takes up the same area as the two team lists together, so it and the pair are alternatives.
    // Its title is empty; the window's own title serves.
    ScrollRect& total = TitledList(panel.transform(), "AllPlayers", "", Vector2(740, 440), 0, -30);
    ScrollRect& mine =
        TitledList(panel.transform(), "TeamAPlayers", "Team A", Vector2(370, 400), -195, -10);
    // The switch button below is a child of this list and hides with it. Its x of -195 cancels the
    // list's 195, which centres it in the window, and its y comes to -10 - 240 = -250, under both
    // lists.
    ScrollRect& enemy =
        TitledList(panel.transform(), "TeamBPlayers", "Team B", Vector2(370, 400), 195, -10);
    // Only with the two teams: the move to the other one.
    MakeButton(enemy.transform(), "SwitchTeamButton", "Switch team", Vector2(200, 44), -195, -240,
               [handle] {
                   if (PlayersListWidget* list = handle.Get())
                       list->SwitchTeam();
               });
    widget.totalListContainer = total.content();
    widget.myteamListContainer = mine.content();
    widget.enemyListContainer = enemy.content();
    // Under the root, outside all three containers, so that it serves each of them without being
    // laid out in one.
    widget.playerListRowItem = &BuildPlayersRow(root.transform());
    return root;
}

GameObject& TeamsHud::BuildTeamSelection(Canvas& canvas) {
    // The script's object stays active (it hears the window and the team
    // choice from the start); the chooser under it is what shows.
    GameObject& root = Node(canvas.transform(), kTeamSelection, Vector2(0, 0), 0, 0);
    Stretch(root);
    TeamSelectionPanel& script = root.AddComponent<TeamSelectionPanel>();

    // Covers the whole root, so the dimmed background and the panel show and hide together.
    Image& cover = Panel(root.transform(), kChooser, Vector2(0, 0), 0, 0, kCover);
    Stretch(cover.gameObject());
    Image& panel = Panel(cover.transform(), "Panel", Vector2(900, 580), 0, 0);
    Label(panel.transform(), "Title", "Choose your team", Vector2(600, 44), 0, 250, 30)
        .SetAlignment(TextAnchor::MiddleCenter);
    script.timer = &Label(panel.transform(), "Timer", "", Vector2(300, 44), 0, 200, 30);
    script.timer->SetAlignment(TextAnchor::MiddleCenter);
    BuildColumn(panel.transform(), script, true);
    BuildColumn(panel.transform(), script, false);
    // Spans y from -280 to -244, below the join buttons, which end at -228, and inside the panel's
    // edge at -290.
    Text& loading =
        Label(panel.transform(), "Loading", "Loading...", Vector2(300, 36), 0, -262, 20);
    loading.SetAlignment(TextAnchor::MiddleCenter);
    loading.gameObject().SetActive(false);
    script.loading = &loading.gameObject();
    script.chooser = &cover.gameObject();
    // Placed beside the cover and not under it, and never activated here.
    script.playerRowTemplate = &BuildTeamRow(root.transform());
    // Starts hidden; only the cover is switched off, while the root is activated below.
    cover.gameObject().SetActive(false);

    // The link gets the same cover as the script, so the window's team selection panel and the
    // script's chooser are one object.
    root.AddComponent<TeamSelectionLink>().chooser = &cover.gameObject();
    root.SetActive(true);
    return root;
}

}  // namespace sk

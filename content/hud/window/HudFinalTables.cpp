// The final tables' trees: one window per table, hidden until a period ends.
#include <string>

#include "content/hud/window/HudTemplates.h"
#include "content/menus/MenuStyle.h"
#include "hud/finaltables/BattleRoyalePvPFinalTable.h"
#include "hud/finaltables/CaptureFlagFinalTable.h"
#include "hud/finaltables/ChickJumpFinalTable.h"
#include "hud/finaltables/FinalTable.h"
#include "hud/finaltables/SniperFightFinalTable.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "hud/finaltables/WingmanFinalTable.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace menu_style;

namespace {

// Builds the end-of-match tables as hidden widget trees and hands most of them to the GameWindow.
// Frame makes the backdrop and window, the table's component goes onto the backdrop, and the
// helpers add the rows, labels and buttons and fill the component's handles. Children are placed
// from the window's centre, so with a height of 600 this constant is 300: the top edge is +300 and
// the bottom edge is -300. The title, at kHalfHeight - 36, sits at 264.
constexpr float kHalfHeight = HudTemplates::kTableSize.y / 2;

// A table's root: a backdrop over the whole screen that takes every press,
// with the table's window in the middle and its title.
struct TableFrame {
    // The backdrop's object. It carries the table's component and is what gets switched on and
    // off, so it is also the target of the buttons' handlers.
    GameObject* root = nullptr;
    // The parent for all visible content of the table; it is a child of root and hides with it.
    Transform* window = nullptr;
};

TableFrame Frame(Transform& parent, const std::string& name, const std::string& title) {
    Image& backdrop = Backdrop(parent, name, HudTemplates::kTableBackdrop);
    // The names "Window" and "Title" are looked up later with Find, so renaming either one here
    // breaks the step that moves the titles.
    Image& window =
        Panel(backdrop.transform(), "Window", HudTemplates::kTableSize, 0, 0, HudTemplates::kTable);
    Text& caption =
        Label(window.transform(), "Title", title, Vector2(600, 50), 0, kHalfHeight - 36, 32);
    caption.SetFontStyle(FontStyle::Bold);
    caption.SetColor(kAccent);
    // Hides the whole tree at once. Callers go on adding children and components to the inactive
    // root afterwards.
    backdrop.gameObject().SetActive(false);
    return {&backdrop.gameObject(), &window.transform()};
}

// The prototype of the table's rows: an inactive child it copies.
GameObject& RowPrototype(Transform& window) {
    GameObject& row = RectTransform::Create(HudTemplates::kRow, &window).gameObject();
    // Fills the object directly instead of going through the template library, so the prototype
    // does not depend on Register having run.
    HudTemplates::BuildRow(row);
    row.SetActive(false);
    return row;
}

// A column of rows with its heading, centred at x.
Transform& Column(Transform& window, const std::string& name, const std::string& heading, float x,
                  Color color) {
    // Stacked from the top: the heading at 204, the figures' captions at 176, then the list
    // centred at 10. The list is 300 high and covers 160 down to -140, which leaves the reward
    // captions at -166 free.
    Text& head =
        Label(window, name + "Heading", heading, Vector2(430, 30), x, kHalfHeight - 96, 22);
    head.SetColor(color);
    head.SetFontStyle(FontStyle::Bold);
    // One string stands for four column captions. Its blanks and the offset of 112 line it up with
    // the figures BuildRow places at 36, 86, 136 and 190, so a change to either side needs the
    // other adjusted.
    Text& figures = Label(window, name + "Figures", "K      A      D    SCORE", Vector2(220, 24),
                          x + 112, kHalfHeight - 124, 14);
    figures.SetAlignment(TextAnchor::MiddleLeft);
    ScrollRect& list = WidgetFactory::MakeScrollView(window, name, Vector2(440, 300));
    At(list, x, kHalfHeight - 290);
    // The cast gives null when the list has no Image, and the background is then left as it is.
    if (auto* background = dynamic_cast<Image*>(list.GetComponent<Image>()))
        background->SetColor(Color(0, 0, 0, 0.25f));
    // The content is returned, not the scroll view, because rows must be parented to the content
    // to scroll.
    return *list.content();
}

// "+N" labels of the reward: the coins and the experience.
void RewardLabels(Transform& window, Handle<Text>& coins, Handle<Text>& experience) {
    // The captions stand at -166 and the numbers at -196. A number's box ends at -216, just above
    // the buttons, whose top edge is at -252 + 31 = -221.
    Label(window, "CoinsCaption", "COINS", Vector2(120, 26), -110, -kHalfHeight + 134, 18);
    Label(window, "ExpCaption", "XP", Vector2(120, 26), 110, -kHalfHeight + 134, 18);
    Text& c = Label(window, "TotalCoins", "0", Vector2(160, 40), -110, -kHalfHeight + 104, 30);
    c.SetColor(Color(1.0f, 0.84f, 0.2f, 1));
    Text& e = Label(window, "TotalExp", "0", Vector2(160, 40), 110, -kHalfHeight + 104, 30);
    e.SetColor(Color(0.55f, 0.85f, 1.0f, 1));
    // Only the numbers are handed to the table; the captions never change.
    coins = &c;
    experience = &e;
}

// The two buttons, bound to the table's handlers, and the cover over them.
GameObject& ButtonsAndCover(Transform& window, GameObject& table) {
    // Handlers are given as strings, so the compiler does not notice when a method of the table's
    // component is renamed.
    MakeButton(window, "PlayAgainButton", "PLAY AGAIN", Vector2(240, 62),
               HudTemplates::kPlayAgain.x, HudTemplates::kPlayAgain.y, &table, "OnPlayAgain",
               std::nullopt, kAccent);
    MakeButton(window, "MainMenuButton", "MAIN MENU", Vector2(240, 62), HudTemplates::kMainMenu.x,
               HudTemplates::kMainMenu.y, &table, "OnLoadMenu");
    // Made after the buttons and as large as the window, so that it lies over them. The tables
    // call this function last for the same reason: content added later would end up above the
    // cover. It is almost transparent, and it blocks presses only while active.
    Image& cover =
        Panel(window, "LockPanel", HudTemplates::kTableSize, 0, 0, Color(0, 0, 0, 0.01f));
    cover.gameObject().SetActive(false);
    return cover.gameObject();
}

// Makes a result label that stays hidden until the table picks it. Victory and defeat use the same
// spot, so no more than one of them should be active.
GameObject& Mark(Transform& window, const std::string& name, const std::string& text, Color color) {
    Text& mark = Label(window, name, text, Vector2(400, 50), 0, kHalfHeight - 70, 30);
    mark.SetColor(color);
    mark.SetFontStyle(FontStyle::Bold);
    mark.gameObject().SetActive(false);
    return mark.gameObject();
}

// Works for any component type that has the fields assigned below under these exact names; a type
// lacking one fails to compile. The title is still centred when this returns, and BuildFinalTables
// moves it afterwards.
template <class Table>
Table& TeamTable(Transform& parent, const std::string& name, const std::string& title) {
    TableFrame frame = Frame(parent, name, title);
    Transform& window = *frame.window;
    // Added to the root because ButtonsAndCover binds the buttons to that same object.
    Table& table = frame.root->AddComponent<Table>();
    table.teamPlayerRowFinal = &RowPrototype(window);
    // The columns are 440 wide. Centred at -230 and 230 they cover -450 to -10 and 10 to 450,
    // inside the window's 490 on each side.
    table.teamAPlayersScrollContent =
        &Column(window, "TeamA", "TEAM A", -230, HudTemplates::kTeamAColor);
    table.teamBPlayersScrollContent =
        &Column(window, "TeamB", "TEAM B", 230, HudTemplates::kTeamBColor);
    // The scores share the title's height of 264 and stand 70 to each side of the centre, where
    // the title would otherwise be.
    table.teamAScoreText =
        &Label(window, "TeamAScore", "0", Vector2(120, 50), -70, kHalfHeight - 36, 34);
    table.teamAScoreText->SetColor(HudTemplates::kTeamAColor);
    table.teamBScoreText =
        &Label(window, "TeamBScore", "0", Vector2(120, 50), 70, kHalfHeight - 36, 34);
    table.teamBScoreText->SetColor(HudTemplates::kTeamBColor);
    table.winLabel = &Mark(window, "WinLabel", "VICTORY", HudTemplates::kVictoryColor);
    table.defeatLabel = &Mark(window, "DefeatLabel", "DEFEAT", HudTemplates::kDefeatColor);
    RewardLabels(window, table.totalCoinsLabel, table.totalExpLabel);
    table.lockPanel = &ButtonsAndCover(window, *frame.root);
    return table;
}

// The title moves aside for the team scores in the team tables.
void TitleAside(Transform& window) {
    // Does nothing when the title is missing or has no RectTransform. The height stays the same
    // and only x changes, from 0 to -330.
    if (Transform* title = window.Find("Title")) {
        if (auto* rect = dynamic_cast<RectTransform*>(title))
            rect->SetAnchoredPosition(Vector2(-330, kHalfHeight - 36));
    }
}

}  // namespace

void HudTemplates::BuildFinalTables(GameWindow& window, Transform& parent) {
    window.teamFightFinalTable =
        &TeamTable<TeamFightFinalTable>(parent, "TeamFightFinalTable", "TEAM FIGHT");
    window.ClassicFinalTable =
        &TeamTable<ClassicFinalTable>(parent, "ClassicFinalTable", "CLASSIC");
    window.zombieKillFinalTable =
        &TeamTable<ZombieKillFinalTable>(parent, "ZombieKillFinalTable", "ZOMBIES");
    SniperFightFinalTable& sniper =
        TeamTable<SniperFightFinalTable>(parent, "SniperFightFinalTable", "SNIPERS");
    // The order is coins, then experience. Of the tables built here, only this one is given its
    // reward amounts.
    sniper.winRewards = {SniperFightFinalTable::kWinCoins, SniperFightFinalTable::kWinExperience};
    sniper.defeatRewards = {SniperFightFinalTable::kDefeatCoins,
                            SniperFightFinalTable::kDefeatExperience};
    window.sniperFightFinalTable = &sniper;
    // The four tables have different types, so they are cast to Component* to fit in one list. The
    // result of Find is dereferenced unchecked, which relies on Frame having named the child
    // "Window".
    for (Component* table : {static_cast<Component*>(window.teamFightFinalTable.Get()),
                             static_cast<Component*>(window.ClassicFinalTable.Get()),
                             static_cast<Component*>(window.zombieKillFinalTable.Get()),
                             static_cast<Component*>(&sniper)})
        TitleAside(*table->transform().Find("Window"));

    // Deathmatch and training: one column of everyone.
    for (auto [slot, name, title] :
         {std::tuple{&window.dmFinalTable, "DeathMatchFinalTable", "DEATHMATCH"},
          {&window.trFinalTable, "TrainingFinalTable", "TRAINING"}}) {
        // Both modes use the same component and layout; they differ only in name, title and the
        // window's slot, which is written once the table is filled.
        TableFrame frame = Frame(parent, name, title);
        Transform& w = *frame.window;
        FinalTable& table = frame.root->AddComponent<FinalTable>();
        table.rowTemplate = &RowPrototype(w);
        table.scrollContent = &Column(w, "Players", "PLAYERS", 0, kText);
        RewardLabels(w, table.totalCoinsLabel, table.totalExpLabel);
        table.lockPanel = &ButtonsAndCover(w, *frame.root);
        *slot = &table;
    }

    // Duels: the winner and both pairs.
    {
        TableFrame frame = Frame(parent, "WingmanFinalTable", "DUELS");
        Transform& w = *frame.window;
        WingmanFinalTable& table = frame.root->AddComponent<WingmanFinalTable>();
        table.rowTemplate = &RowPrototype(w);
        // Both pairs share one centred list instead of a column for each side.
        table.playersContent = &Column(w, "Players", "PLAYERS", 0, kText);
        table.winnerTeamText = &Label(w, "Winner", "", Vector2(500, 40), 0, kHalfHeight - 70, 26);
        table.victoryLabel = &Mark(w, "VictoryLabel", "VICTORY", kVictoryColor);
        table.defeatLabel = &Mark(w, "DefeatLabel", "DEFEAT", kDefeatColor);
        RewardLabels(w, table.totalCoinsLabel, table.totalExpLabel);
        table.lockPanel = &ButtonsAndCover(w, *frame.root);
    }

    // The chick-jump race: the run's time and coins.
    {
        TableFrame frame = Frame(parent, "ChickJumpFinalTable", "CHICK JUMP");
        Transform& w = *frame.window;
        ChickJumpFinalTable& table = frame.root->AddComponent<ChickJumpFinalTable>();
        table.rowTemplate = &RowPrototype(w);
        table.scrollContent = &Column(w, "Players", "PLAYERS", 0, kText);
        table.finalTimeLabel =
            &Label(w, "FinalTime", "", Vector2(300, 50), 0, kHalfHeight - 70, 34);
        // Built by hand because this table has no experience label. It keeps the height and colour
        // RewardLabels uses but is centred, and it starts empty instead of at "0".
        Text& coins = Label(w, "TotalCoins", "", Vector2(300, 40), 0, -kHalfHeight + 104, 30);
        coins.SetColor(Color(1.0f, 0.84f, 0.2f, 1));
        table.totalCoinsLabel = &coins;
        table.lockPanel = &ButtonsAndCover(w, *frame.root);
        window.chickJumpFinalTable = &table;
    }

    // Capture the flag: the captures of both sides.
    {
        TableFrame frame = Frame(parent, "CaptureFlagFinalTable", "CAPTURE THE FLAG");
        Transform& w = *frame.window;
        CaptureFlagFinalTable& table = frame.root->AddComponent<CaptureFlagFinalTable>();
        // There is no player list here, so the two scores take the middle of the window in large
        // digits.
        table.teamAScoreText = &Label(w, "OurScore", "0", Vector2(160, 80), -120, 40, 60);
        table.teamBScoreText = &Label(w, "TheirScore", "0", Vector2(160, 80), 120, 40, 60);
        RewardLabels(w, table.totalCoinsLabel, table.totalExpLabel);
        table.lockPanel = &ButtonsAndCover(w, *frame.root);
        window.captureFlagFinalTable = &table;
    }

    // The battle royale: always listening, shown once a winner is written.
    {
        // The component sits on a holder that stays active, while the frame below it starts
        // hidden. On the frame's root, as in the other tables, it would be inactive along with the
        // panel it has to show.
        RectTransform& holder = RectTransform::Create("BattleRoyalePvPFinalTable", &parent);
        Stretch(holder.gameObject());
        BattleRoyalePvPFinalTable& table =
            holder.gameObject().AddComponent<BattleRoyalePvPFinalTable>();
        TableFrame frame = Frame(holder, "Panel", "LAST ONE STANDING");
        Text& winner = Label(*frame.window, "WinnerName", "", Vector2(700, 80), 0, 20, 48);
        // The label shows a player's name, so any markup in it must appear as plain characters.
        winner.SetSupportRichText(false);
        table.winnerNameText = &winner;
        // The component shows or hides this inner panel, never the holder it lives on.
        table.panel = frame.root;
    }
}

}  // namespace sk

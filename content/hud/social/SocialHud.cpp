/*
 * Builds the in-match social panels from code. AddObjects makes one canvas, passes it to the chat,
 * moderation and profile builders, and lets the report form make a canvas of its own. Those last
 * two panels and the report form add their component to an inactive object, fill in its widget
 * handles and activate the object at the end. Click handlers look up their target when pressed and
 * do nothing if it is gone, so no handler holds a pointer from the build.
 */
#include "content/hud/social/SocialHud.h"

#include <string>

#include "content/hud/social/SocialStyle.h"
#include "core/session/AccountInfoManager.h"
#include "hud/players/ReportPopupUI.h"
#include "hud/window/GameWindow.h"
#include "match/chat/ChatController.h"
#include "match/chat/ChatWidget.h"
#include "match/moderation/KickOutListRow.h"
#include "match/moderation/KickOutWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace social_style;

namespace {

// Higher orders draw on top. At 60 the report form covers the panels here as well as the players
// list (30) and the team chooser (40) that TeamsHud builds.
constexpr int kCanvasOrder = 20;
constexpr int kReportFormOrder = 60;

// A root over the whole canvas, inactive until its component is set up.
GameObject& Root(Canvas& canvas, const char* name) {
    // The zero size is only a placeholder: Stretch replaces both size and position.
    GameObject& root = Node(canvas.transform(), name, Vector2(0, 0), 0, 0);
    Stretch(root);
    return root;
}

Text& RowText(Transform& row, const char* name, Vector2 size, float x) {
    Text& text = Label(row, name, "", size, x, 0, 18);
    text.SetSupportRichText(true);
    return text;
}

// One row of the moderation window: number, name and the five buttons.
GameObject& BuildKickOutRow(Transform& parent) {
    // Stays inactive, since it is a template to copy and not a row to show. Across the 740 width,
    // the half-width is 370: the name spans -310 to -10, and the 66-wide buttons stand 72 apart
    // from x = 40, so the last one ends at 328 + 33 = 361.
    GameObject& row = Node(parent, "KickOutRow", Vector2(740, 44), 0, 0);
    row.AddComponent<Image>().SetColor(kRow);
    KickOutListRow& script = row.AddComponent<KickOutListRow>();
    script.indexText = &RowText(row.transform(), "Index", Vector2(40, 40), -345);
    script.playerNameText = &RowText(row.transform(), "Name", Vector2(300, 40), -160);
    const Vector2 size(66, 36);
    // The empty braces mean "no handler", needed only to reach the colour argument after it. The
    // five buttons carry no click action from here; the row's component holds their handles.
    script.kickButton =
        &MakeButton(row.transform(), "KickButton", "Kick", size, 40, 0, {}, kDanger);
    script.banButton = &MakeButton(row.transform(), "BanButton", "Ban", size, 112, 0, {}, kDanger);
    script.muteButton = &MakeButton(row.transform(), "MuteButton", "Mute", size, 184, 0);
    script.reportButton = &MakeButton(row.transform(), "ReportButton", "Report", size, 256, 0);
    script.inspectButton = &MakeButton(row.transform(), "InspectButton", "Profile", size, 328, 0);
    return row;
}

}  // namespace

void SocialHud::AddObjects(World& world) {
    (void)world;
    // The panels go in before the canvas is pinned below, so they already exist when the pinning
    // runs.
    Canvas& canvas = MakeCanvas(kCanvas, kCanvasOrder);
    BuildChat(canvas);
    BuildKickOutWindow(canvas);
    BuildProfileCard(canvas);
    // The chat keeps to its corner on every screen shape.
    if (auto* rect = dynamic_cast<RectTransform*>(&canvas.transform()))
        WidgetFactory::PinToNearestEdges(*rect, Vector2(kReferenceWidth, kReferenceHeight));
    // Kept from the first map scene on; a later one destroys itself.
    BuildReportForm();
}

GameObject& SocialHud::BuildChat(Canvas& canvas) {
    // Place gives an active object, so nothing has to be switched on at the end. On the 1280 x 720
    // reference the panel spans x from -630 to -170 and y from 155 to 325, the upper left corner.
    RectTransform& root = Place(canvas.transform(), kChat, Vector2(460, 170), -400, 240);
    root.gameObject().AddComponent<ChatWidget>();
    GameWindow* window = GameWindow::Get();
    // Decided once, before the loop. Tested inside it, the list would no longer be empty after the
    // first line and the other rows would stay out of the window. A window that already has lines
    // keeps them.
    const bool wire = window != nullptr && window->chatLines.empty();
    for (std::size_t i = 0; i < ChatController::kShownLines; ++i) {
        // Rows run from the top down, 28 high and 32 apart: row 0 at y = 64, row 1 at 32, row 2 at
        // 0, leaving gaps of 4.
        Image& row = Panel(root, "Row" + std::to_string(i), Vector2(450, 28), 0,
                           64.0f - 32.0f * static_cast<float>(i), kChatRow);
        // Lets the pointer through to whatever is behind the chat; Label already does the same for
        // the text.
        row.SetRaycastTarget(false);
        Text& line = Label(row.transform(), "Text", "", Vector2(440, 28), 0, 0, 16);
        line.SetSupportRichText(true);
        row.gameObject().SetActive(false);  // shown once it holds a line
        if (wire)
            window->chatLines.emplace_back(&line);
    }
    // Sits below the chat rectangle, whose lower edge is at -85, while the button's top is at -110
    // + 18 = -92.
    MakeButton(root, "WriteButton", "Chat", Vector2(90, 36), -180, -110, [] {
        if (ChatController* chat = ChatController::Get())
            chat->OpenKeyboard();
    });
    return root.gameObject();
}

GameObject& SocialHud::BuildKickOutWindow(Canvas& canvas) {
    GameObject& root = Root(canvas, kKickOut);
    // The view has its id while the root is still inactive, before the window's component is even
    // added.
    root.AddComponent<NetworkView>().SetViewId(KickOutWindow::kViewId);
    KickOutWindow& script = root.AddComponent<KickOutWindow>();
    Transform& top = root.transform();
    // A child of the root and not of the panel, so the button that opens the window stays on
    // screen while the window is closed.
    script.openCloseButton = &MakeButton(top, "RoomButton", "Room", Vector2(110, 40), 570, 300);

    Image& panel = Panel(top, "Window", Vector2(800, 540), 0, 0);
    Label(panel.transform(), "Title", "Players in the room", Vector2(600, 40), -80, 240, 24);
    MakeButton(panel.transform(), "CloseButton", "X", Vector2(44, 40), 370, 240, [] {
        if (KickOutWindow* kickOut = KickOutWindow::Get())
            kickOut->SetWindowVisible(false);
    });
    ScrollRect& list = List(panel.transform(), "Rows", Vector2(760, 440), 0, -20);
    // The panel, not the root, counts as the window. Hiding the root would also take away the room
    // button and the alert.
    script.window = &panel.gameObject();
    script.rowsContainer = list.content();
    // Kept outside the list's content, where the layout would otherwise have it among the real
    // rows.
    script.rowTemplate = &BuildKickOutRow(top);

    Image& alert = Panel(top, "KickedAlert", Vector2(0, 0), 0, 0, kCover);
    Stretch(alert.gameObject());
    Label(alert.transform(), "Text", "You were removed from the room", Vector2(700, 60), 0, 0, 30)
        .SetAlignment(TextAnchor::MiddleCenter);
    alert.gameObject().SetActive(false);
    script.kickedMeAlert = &alert.gameObject();
    root.SetActive(true);
    return root;
}

GameObject& SocialHud::BuildProfileCard(Canvas& canvas) {
    GameObject& root = Root(canvas, kProfileCard);
    AccountInfoManager& card = root.AddComponent<AccountInfoManager>();
    Image& panel = Panel(root.transform(), "ProfileWindow", Vector2(440, 420), 0, 0);
    // Captures by reference, which is fine because it is called only inside this function. Lines
    // are 36 high and at least 40 apart; the last ends at -133, above the close button's top at
    // -153.
    auto line = [&](const char* name, float y) {
        return &Label(panel.transform(), name, "", Vector2(400, 36), 0, y, 20);
    };
    card.profileWindow = &panel.gameObject();
    card.nicknameText = line("Nickname", 170);
    card.nicknameText->SetFontSize(26);
    card.loginText = line("Login", 125);
    card.levelText = line("Level", 85);
    card.hoursText = line("Hours", 45);
    card.killsText = line("Kills", 5);
    card.deathsText = line("Deaths", -35);
    card.assistsText = line("Assists", -75);
    card.bestChickJumpText = line("BestChickJump", -115);
    MakeButton(panel.transform(), "CloseButton", "Close", Vector2(140, 44), 0, -175, [] {
        if (AccountInfoManager* shown = (*AccountInfoManager::Instance).Get())
            shown->CloseProfile();
    });
    root.SetActive(true);
    return root;
}

GameObject& SocialHud::BuildReportForm() {
    Canvas& canvas = MakeCanvas(kReportForm, kReportFormOrder);
    GameObject& root = canvas.gameObject();
    // The canvas object comes from the factory and not from Node, so it is switched off by hand;
    // otherwise the component could wake before its fields are filled.
    root.SetActive(false);
    ReportPopupUI& form = root.AddComponent<ReportPopupUI>();
    Image& cover = Panel(root.transform(), "Content", Vector2(0, 0), 0, 0, kCover);
    Stretch(cover.gameObject());
    Image& panel = Panel(cover.transform(), "Form", Vector2(580, 400), 0, 0);
    // The cover is what opens and closes, while the root stays active so that the form can still
    // be found. Nothing here hides the cover, yet the form is closed after its first frame, as
    // ReportFormTest checks.
    form.contentPanel = &cover.gameObject();
    form.targetPlayerNameText =
        &Label(panel.transform(), "Target", "", Vector2(520, 40), 0, 160, 24);
    form.targetPlayerNameText->SetSupportRichText(true);
    // Made without options; once the form is awake the list has as many entries as
    // ReportPopupUI::kReasons.
    Dropdown& reasons =
        WidgetFactory::MakeDropdown(panel.transform(), "Reason", {}, Vector2(520, 44));
    At(reasons, 0, 95);
    form.reasonDropdown = &reasons;
    InputField& comment =
        WidgetFactory::MakeInputField(panel.transform(), "Comment", "Comment", Vector2(520, 110));
    At(comment, 0, -10);
    form.commentInput = &comment;
    form.submitButton = &MakeButton(panel.transform(), "SubmitButton", "Send", Vector2(180, 50),
                                    -110, -150, {}, kDanger);
    form.cancelButton =
        &MakeButton(panel.transform(), "CancelButton", "Cancel", Vector2(180, 50), 110, -150);
    root.SetActive(true);
    return root;
}

}  // namespace sk

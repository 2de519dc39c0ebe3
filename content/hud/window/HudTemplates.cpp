#include "content/hud/window/HudTemplates.h"

#include <mutex>
#include <string>

#include "content/controls/ControlsLayout.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/menus/MenuStyle.h"
#include "content/vehicles/CarPanelTemplate.h"
#include "content/vehicles/HeliPanelTemplate.h"
#include "content/vehicles/HorsePanelTemplate.h"
#include "content/vehicles/PlanePanelTemplate.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace menu_style;

namespace {

// A label that takes no presses, in the HUD's light text.
Text& HudLabel(Transform& parent, std::string name, std::string text, Vector2 size, float x,
               float y, int fontSize = 24) {
    Text& label = Label(parent, std::move(name), std::move(text), size, x, y, fontSize);
    label.SetFontStyle(FontStyle::Bold);
    return label;
}

// A panel that takes no presses.
Image& Plate(Transform& parent, std::string name, Vector2 size, float x, float y, Color color) {
    Image& image = Panel(parent, std::move(name), size, x, y, color);
    image.SetRaycastTarget(false);
    return image;
}

// An empty rectangle that groups what the other parts of the game fill.
GameObject& Group(Transform& parent, std::string name) {
    RectTransform& rect = RectTransform::Create(std::move(name), &parent);
    Stretch(rect.gameObject());
    return rect.gameObject();
}

// A counter's button with its number, hidden while the count is 0.
Text& CounterButton(Transform& parent, const std::string& name, const std::string& caption, float x,
                    float y) {
    Image& button = Plate(parent, name, Vector2(92, 52), x, y, HudTemplates::kStrip);
    HudLabel(button.transform(), "Caption", caption, Vector2(60, 20), 0, 12, 14);
    Text& count = HudLabel(button.transform(), "Count", "0", Vector2(80, 28), 0, -10, 22);
    button.gameObject().SetActive(false);
    return count;
}

}  // namespace

// ------------------------------------------------------------------ the window

void HudTemplates::BuildWindow(GameObject& root) {
    RectTransform& rect = Stretch(root);
    Canvas& canvas = WidgetFactory::ScreenCanvas(root, kReference, kSortingOrder);
    GameWindow& window = root.AddComponent<GameWindow>();
    window.gameWindowCanvas = &canvas;

    // Behind the HUD: the near-miss overlay, faded in by the window.
    Image& suppression = Backdrop(rect, "SuppressionOverlay", kSuppressionColor);
    suppression.SetRaycastTarget(false);
    window.suppressionOverlay = &suppression;
    window.suppressionAudioSource = &root.AddComponent<AudioSource>();
    window.whizSounds = {AudioClip("whiz_1", 0.4f), AudioClip("whiz_2", 0.4f),
                         AudioClip("whiz_3", 0.4f)};

    GameObject& hud = Group(rect, "MainUI");
    window.MainUI = &hud;
    Transform& top = hud.transform();

    Image& timerPlate = Plate(top, "TimerPlate", Vector2(132, 46), kTimer.x, kTimer.y, kStrip);
    Text& timer = HudLabel(timerPlate.transform(), "Timer", "00:00", Vector2(124, 40), 0, 0, 30);
    timer.SetColor(kTimerColor);
    window.timelLabel = &timer;

    window.fragsWidget = &BuildScores(top);

    Image& ammoPlate = Plate(top, "AmmoPlate", Vector2(150, 64), kAmmo.x, kAmmo.y, kStrip);
    HudLabel(ammoPlate.transform(), "Caption", "AMMO", Vector2(140, 20), 0, 18, 14);
    window.ammoCount =
        &HudLabel(ammoPlate.transform(), "AmmoCount", "0", Vector2(140, 36), 0, -8, 32);

    // The throwables two by two under it, clear of the reload button.
    const float left = kAmmo.x - 56;
    const float right = kAmmo.x + 40;
    const float upper = kAmmo.y - 64;
    const float lower = upper - 58;
    window.grenadesCount = &CounterButton(top, "GrenadesButton", "FRAG", left, upper);
    window.smokeGrenadesCount = &CounterButton(top, "SmokeButton", "SMOKE", right, upper);
    window.molotovGrenadesCount = &CounterButton(top, "MolotovButton", "FIRE", left, lower);
    window.presentCount = &CounterButton(top, "PresentButton", "GIFT", right, lower);

    // The chat: five rows under each other, hidden while empty.
    GameObject& chat = Group(top, "ChatWidget");
    window.ChatWidget = &chat;
    for (int i = 0; i < kChatRows; ++i) {
        Image& row = Plate(chat.transform(), "ChatRow" + std::to_string(i), Vector2(380, 30),
                           kChatTop.x, kChatTop.y - 34.0f * i, Color(0, 0, 0, 0.45f));
        Text& line = Label(row.transform(), "Line", "", Vector2(370, 28), 0, 0, 18);
        line.SetAlignment(TextAnchor::MiddleLeft);
        line.SetSupportRichText(true);  // the chat neutralises what players wrote
        row.gameObject().SetActive(false);
        window.chatLines.emplace_back(&line);
    }

    // The crosshair (four bars around the centre, as the touch controls draw
    // theirs), the aim point the cameras cast through, and the sniper's scope.
    RectTransform& cross = RectTransform::Create("Crosshair", &top);
    cross.SetSizeDelta(Vector2(48, 48));
    const float offset = ControlsLayout::kCrosshairGap + ControlsLayout::kCrosshairBar / 2;
    const float bar = ControlsLayout::kCrosshairBar;
    const float thick = ControlsLayout::kCrosshairThickness;
    Plate(cross, "Up", Vector2(thick, bar), 0, offset, ControlsLayout::kCrosshairColor);
    Plate(cross, "Down", Vector2(thick, bar), 0, -offset, ControlsLayout::kCrosshairColor);
    Plate(cross, "Left", Vector2(bar, thick), -offset, 0, ControlsLayout::kCrosshairColor);
    Plate(cross, "Right", Vector2(bar, thick), offset, 0, ControlsLayout::kCrosshairColor);
    window.crosshair = &cross.gameObject();
    Image& aim = Plate(top, "AimSprite", Vector2(6, 6), 0, 0, GameWindow::kAimNormalColor);
    window.AimSprite = &aim;
    Image& scope = Backdrop(top, "SniperAimPanel", Color(0, 0, 0, 0.55f));
    scope.SetRaycastTarget(false);
    Plate(scope.transform(), "ScopeH", Vector2(1280, 2), 0, 0, Color(0, 0, 0, 1));
    Plate(scope.transform(), "ScopeV", Vector2(2, 720), 0, 0, Color(0, 0, 0, 1));
    scope.gameObject().SetActive(false);
    window.sniperAimPanel = &scope.gameObject();

    Image& round = Plate(top, "RoundMessagePanel", Vector2(620, 120), 0, 140, kStrip);
    window.roundMessageText =
        &HudLabel(round.transform(), "RoundMessage", "", Vector2(600, 110), 0, 0, 30);
    round.gameObject().SetActive(false);
    window.roundMessagePanel = &round.gameObject();

    MakeButton(top, "PauseButton", "II", Vector2(64, 56), -596, 318, &root, "OnPause");
    // Beside the ammunition it changes, clear of the players list's and the
    // room's buttons along the top edge.
    MakeButton(top, "NextWeaponButton", ">", Vector2(64, 56), 424, 240, &root, "OnNextWeapon", 1);

    // The panels other parts of the game fill: the on-foot controls (the
    // touch controls, a canvas of their own, take this place when the map has
    // them), the vehicles' and the sandbox props' buttons.
    window.PlayerControlsPanel = &Group(top, "PlayerControlsPanel");
    for (auto [slot, name] : {std::pair{&window.CarControlsPanel, "CarControlsPanel"},
                              {&window.HeliControlsPanel, "HeliControlsPanel"},
                              {&window.PlaneControlsPanel, "PlaneControlsPanel"},
                              {&window.HorseControlsPanel, "HorseControlsPanel"}}) {
        GameObject& panel = Group(top, name);
        panel.SetActive(false);
        *slot = &panel;
    }
    // The car's panel drives the car our character sits in and has the way out.
    CarPanelTemplate::Build(*window.CarControlsPanel, root);
    // The aircraft's and the horse's panels fly or ride what our character
    // sits in, each with the way out.
    HeliPanelTemplate::Build(*window.HeliControlsPanel, root);
    PlanePanelTemplate::Build(*window.PlaneControlsPanel, root);
    HorsePanelTemplate::Build(*window.HorseControlsPanel, root);
    window.cameraModeBtn = &Group(top, "CameraModeButton");
    Button& getIn = MakeButton(top, "GetInCarButton", "GET IN", Vector2(150, 60), 300, -80, &root,
                               "EnterCarBtnClick");
    getIn.gameObject().SetActive(false);
    window.getInCarButton = &getIn.gameObject();
    GameObject& props = Group(top, "PropButtons");
    for (auto [slot, name] : {std::pair{&window.universalInteractButton, "UniversalInteract"},
                              {&window.lampToggleButton, "LampToggle"},
                              {&window.lampSettingsButton, "LampSettings"},
                              {&window.lampSettingsPanel, "LampSettingsPanel"},
                              {&window.cameraInteractButton, "CameraInteract"},
                              {&window.bombButton, "Bomb"},
                              {&window.tvPanel, "TvPanel"},
                              {&window.textureButton, "Texture"},
                              {&window.textPropButton, "TextProp"},
                              {&window.textPropPanel, "TextPropPanel"}}) {
        GameObject& button = Group(props.transform(), name);
        button.SetActive(false);
        *slot = &button;
    }

    // On screens of other shapes the HUD's sides stay with the touch
    // controls', which are pinned to the edges.
    WidgetFactory::PinToNearestEdges(dynamic_cast<RectTransform&>(top), kReference);

    // Over the HUD: the notices shown until the match is ready, the pause
    // window's place, the final tables.
    Image& connection = Plate(rect, "ConnectionPanel", Vector2(460, 56), 0, 230, kStrip);
    HudLabel(connection.transform(), "Text", "Connecting to the room...", Vector2(440, 50), 0, 0,
             24);
    window.ConnectionPanel = &connection.gameObject();
    Image& waiting = Plate(rect, "WaitingOtherPlayersPanel", Vector2(460, 56), 0, 170, kStrip);
    HudLabel(waiting.transform(), "Text", "Waiting for other players...", Vector2(440, 50), 0, 0,
             24);
    window.WaitingOtherPlayersPanel = &waiting.gameObject();
    GameObject& teams = Group(rect, "TeamSelectionPanel");
    teams.SetActive(false);
    window.teamSelectionPanel = &teams;
    GameObject& pause = Group(rect, "PausePanel");
    pause.SetActive(false);
    window.PausePanel = &pause;

    BuildFinalTables(window, rect);
}

// ------------------------------------------------------------------ rows

void HudTemplates::BuildRow(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta(kRowSize);
    LayoutElement& layout = root.AddComponent<LayoutElement>();
    layout.preferredHeight = kRowSize.y;
    layout.minHeight = kRowSize.y;
    Image& background = root.AddComponent<Image>();
    background.SetColor(kRowColor);
    background.SetRaycastTarget(false);
    TeamPlayerRowFinal& row = root.AddComponent<TeamPlayerRowFinal>();
    row.background = &background;
    row.highlightColor = kOwnRowColor;
    Image& icon = Plate(rect, "Icon", Vector2(30, 30), -196, 0, Color(1, 1, 1, 0.9f));
    row.playerIcon = &icon;
    Text& name = Label(rect, "Name", "", Vector2(170, 36), -88, 0, 18);
    name.SetAlignment(TextAnchor::MiddleLeft);
    row.playerName = &name;
    // Kills, assists, deaths, score: the columns of the header.
    row.kills = &Label(rect, "Kills", "0", Vector2(50, 36), 36, 0, 18);
    row.killAssists = &Label(rect, "Assists", "0", Vector2(50, 36), 86, 0, 18);
    row.deaths = &Label(rect, "Deaths", "0", Vector2(50, 36), 136, 0, 18);
    row.score = &Label(rect, "Score", "0", Vector2(60, 36), 190, 0, 18);
}

// ------------------------------------------------------------------ registration

void HudTemplates::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        TemplateLibrary::RegisterBuilder(kWindow, &BuildWindow);
        TemplateLibrary::RegisterBuilder(kRow, &BuildRow);
    });
}

GameWindow* HudTemplates::AddToScene() {
    Register();
    GameObject* object = Object::InstantiateTemplate(kWindow);
    if (object == nullptr)
        return nullptr;
    object->SetName(kWindow);
    return object->GetComponent<GameWindow>();
}

void HudTemplates::RegisterMapPart() {
    static std::once_flag once;
    std::call_once(once, [] {
        MapSceneBuilder::AddPart("Hud", [](World& world) {
            World::Scope scope(world);
            AddToScene();
        });
    });
}

}  // namespace sk

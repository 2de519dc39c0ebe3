/*
 * Builds a map scene's HUD overlay in code: name tags, the in-game widgets, the death and pause
 * screens, and the music. RegisterMapPart adds AddObjects to the map builder, and AddObjects then
 * calls the Build methods on three canvases and gives the finished pieces to a HudOverlayLink. A
 * Build method makes its objects, adds the script, fills the script's fields and, where the thing
 * is to run at once, switches its root on last. Click handlers reach their scripts through
 * handles, which are checked at each click.
 */
#include "content/hud/overlay/HudOverlay.h"

#include <mutex>
#include <string>

#include "character/damage/CombatLayers.h"
#include "content/hud/overlay/HudOverlayLink.h"
#include "content/hud/social/SocialStyle.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/damagefx/DamageFXWidget.h"
#include "hud/damagefx/HipPointsWidget.h"
#include "hud/damagefx/KillEventsWidget.h"
#include "hud/killer/MyKillerWindow.h"
#include "hud/music/ModeMusicController.h"
#include "hud/nametags/HUDManager.h"
#include "hud/nametags/PlayerUIHUD.h"
#include "hud/pause/PauseWindow.h"
#include "hud/smallcontrols/UITransparencyToggle.h"
#include "hud/weapons/WeaponSelectionWidget.h"
#include "hud/window/GameWindow.h"
#include "hud/window/RespawnFadePanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace social_style;

namespace {

// Only for UI objects: the cast's result is used unchecked, so the object's transform must be a
// RectTransform.
RectTransform& RectOf(GameObject& object) {
    return *dynamic_cast<RectTransform*>(&object.transform());
}

// Returns the text it was given, so the call can wrap a Label call in one expression.
Text& Centred(Text& text) {
    text.SetAlignment(TextAnchor::MiddleCenter);
    return text;
}

// A banner in the middle of the HUD: a plate with its word, hidden.
GameObject& Banner(Transform& parent, const std::string& name, const std::string& word,
                   Color color) {
    Image& plate = Panel(parent, name, Vector2(300, 56), HudOverlay::kKillBanner.x,
                         HudOverlay::kKillBanner.y, Color(0.05f, 0.06f, 0.08f, 0.75f));
    // Raycasts are off so that a banner in the middle of the screen does not swallow clicks meant
    // for what lies beneath it.
    plate.SetRaycastTarget(false);
    Text& text = Centred(Label(plate.transform(), "Text", word, Vector2(290, 50), 0, 0, 30));
    text.SetColor(color);
    text.SetFontStyle(FontStyle::Bold);
    plate.gameObject().SetActive(false);
    return plate.gameObject();
}

// A toggle with its caption to the right; the row is centred at (x, y).
Toggle& CaptionedToggle(Transform& parent, const std::string& name, const std::string& caption,
                        float x, float y) {
    Toggle& toggle = WidgetFactory::MakeToggle(parent, name, Vector2(34, 34));
    // Both offsets count from the row's centre: for x = -180 the toggle stands at -330 and its
    // caption at -170.
    At(toggle, x - 150, y);
    Label(parent, name + "Caption", caption, Vector2(260, 34), x + 10, y, 20);
    return toggle;
}

// A slider with its caption above and its value label at its right end.
Slider& CaptionedSlider(Transform& parent, const std::string& name, const std::string& caption,
                        float x, float y, float min, float max, Text*& value) {
    Label(parent, name + "Caption", caption, Vector2(300, 28), x, y + 26, 20);
    Slider& slider = WidgetFactory::MakeSlider(parent, name, Vector2(240, 22));
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    At(slider, x - 30, y);
    // The label goes back to the caller through `value`, replacing whatever pointer was there. It
    // starts empty; its text is left to the script that receives it.
    value = &Label(parent, name + "Value", "", Vector2(80, 28), x + 140, y, 20);
    return slider;
}

}  // namespace

// Repeated calls are harmless: the part is added a single time per process, so a map does not get
// two overlays.
void HudOverlay::RegisterMapPart() {
    static std::once_flag once;
    std::call_once(once, [] { MapSceneBuilder::AddPart("HudOverlay", &HudOverlay::AddObjects); });
}

// The order matters in places: the weapon button must exist before its grip, the HUD must be
// complete before it is pinned, and the link comes after the objects it points to.
void HudOverlay::AddObjects(World& world) {
    (void)world;
    BuildNameTags(MakeCanvas(kTagsCanvas, kTagsOrder));
    // The HUD widgets wait on a canvas of their own until the link moves
    // them into the window's HUD.
    Canvas& widgets = MakeCanvas(kWidgetsCanvas, kWidgetsOrder);
    // The size of zero is only a start; stretching makes the node fill its canvas, so the widgets
    // can be placed relative to the whole screen.
    RectTransform& hud = Place(widgets.transform(), "HudWidgets", Vector2(0, 0), 0, 0);
    Stretch(hud.gameObject());
    BuildDamageRing(hud);
    BuildHealthBar(hud);
    WeaponSelectionWidget& weapons = BuildWeaponSelection(hud);
    BuildKillBanners(hud);
    BuildLevelStrip(hud);
    // The button sits on the same object as the widget, which is why it can be fetched from there.
    if (Button* weaponButton = weapons.GetComponent<Button>())
        BuildWeaponButtonGrip(hud, *weaponButton);
    BuildBodyguards(hud);
    UITransparencyToggle& transparency = BuildTransparencyToggle(hud);
    // Runs after the last widget has been placed under `hud`. The positions are laid out for the
    // reference size, which is why that size is passed along.
    WidgetFactory::PinToNearestEdges(hud, Vector2(kReferenceWidth, kReferenceHeight));
    Canvas& screens = MakeCanvas(kScreensCanvas, kScreensOrder);
    BuildDeathScreen(screens);
    PauseWindow& pause = BuildPauseWindow(screens);
    RespawnFadePanel& fade = BuildRespawnFade(screens);
    // The link lives on the screens canvas, not on the widgets' canvas whose content it moves
    // away.
    HudOverlayLink& link = screens.gameObject().AddComponent<HudOverlayLink>();
    link.hudWidgets = &hud.gameObject();
    link.pauseWindow = &pause.gameObject();
    link.transparency = &transparency;
    link.respawnFade = &fade;
    AddMusic();
}

ModeMusicController& HudOverlay::AddMusic() {
    GameObject& object = GameObject::Create(kMusic);
    // Switched off while it is being filled, so that the controller wakes with its tracks in
    // place. Setting them after the object is on would be too late for anything it does on waking.
    object.SetActive(false);
    object.AddComponent<AudioSource>();
    ModeMusicController& music = object.AddComponent<ModeMusicController>();
    // Tracks by name: the audio backend plays what the content has, and a
    // clip it does not know stays silent.
    music.DefaultMusic = AudioClip("music_default");
    music.TeamSelection_Music = AudioClip("music_team_selection");
    music.PvP_Music = AudioClip("music_pvp");
    music.TeamFight_Music = AudioClip("music_team_fight");
    // The two zombie modes share one track, and so do the two battle royale modes below; the
    // fields stay separate, so either can get its own.
    music.ZombieSurvival_Music = AudioClip("music_zombies");
    music.ZombieKill_Music = AudioClip("music_zombies");
    music.Sandbox_Music = AudioClip("music_sandbox");
    music.BattleRoyalePvP_Music = AudioClip("music_battle_royale");
    music.BattleRoyaleTeams_Music = AudioClip("music_battle_royale");
    music.Duels_Music = AudioClip("music_duels");
    music.SniperFight_Music = AudioClip("music_sniper_fight");
    object.SetActive(true);
    return music;
}

// ------------------------------------------------------------------ name tags

HUDManager& HudOverlay::BuildNameTags(Canvas& canvas) {
    GameObject& root = Node(canvas.transform(), "NameTags", Vector2(0, 0), 0, 0);
    Stretch(root);
    HUDManager& manager = root.AddComponent<HUDManager>();
    // The canvas is handed over because the tags are placed in its units.
    manager.canvas = &canvas;
    manager.dmgTextColor = kDamageNumberColor;

    // One tag: anchored at the bottom left, so its position is canvas units
    // from there; it stands on the point it follows.
    GameObject& tag = Node(root.transform(), "NameTag", Vector2(180, 46), 0, 0);
    RectTransform& tagRect = RectOf(tag);
    tagRect.SetAnchors(Vector2(0, 0), Vector2(0, 0));
    tagRect.SetPivot(Vector2(0.5f, 0.0f));
    PlayerUIHUD& script = tag.AddComponent<PlayerUIHUD>();
    Text& name = Centred(Label(tag.transform(), "Name", "", Vector2(180, 26), 0, 8, 18));
    // Rich text lets a name carry markup, such as a colour, instead of showing the tags as
    // letters.
    name.SetSupportRichText(true);
    name.SetFontStyle(FontStyle::Bold);
    Image& bar = Panel(tag.transform(), "HpBar", Vector2(104, 10), 0, -12, kTagBack);
    bar.SetRaycastTarget(false);
    // The mask clips the health line to the bar, however the line is moved. The line is 100 by 6
    // in a bar of 104 by 10, which leaves a border of 2 units on each side.
    bar.gameObject().AddComponent<RectMask2D>();
    Image& line = Panel(bar.transform(), "HpLine", Vector2(100, 6), 0, 0, kHealthColor);
    line.SetRaycastTarget(false);
    script.playerName = &name;
    script.hpLine = &line;
    // A layer mask has one bit per layer: layer 3, for example, would give 8. Only the smoke
    // layer's bit is set.
    script.smokeMask = 1 << CombatLayers::kSmoke;
    // The tag and the damage number below are templates for the manager, not tags of a particular
    // player, so their texts are empty.
    manager.hudTemplate = &tag;

    GameObject& number = Node(root.transform(), "DamageNumber", Vector2(120, 40), 0, 0);
    RectTransform& numberRect = RectOf(number);
    // Same bottom-left anchor as the tag, so both take positions in the same units.
    numberRect.SetAnchors(Vector2(0, 0), Vector2(0, 0));
    Text& digits = Centred(WidgetFactory::Label(number.transform(), "Text", "", Vector2(120, 40)));
    Stretch(digits.gameObject());
    digits.SetFontSize(28);
    digits.SetFontStyle(FontStyle::Bold);
    digits.SetRaycastTarget(false);
    manager.textDmgTemplate = &number;
    // Comes last, when the manager has its canvas and both templates.
    root.SetActive(true);
    return manager;
}

// ------------------------------------------------------------------ inside the HUD

HipPointsWidget& HudOverlay::BuildHealthBar(Transform& hud) {
    GameObject& root = Node(hud, "HipPoints", kHealthSize, kHealthBar.x, kHealthBar.y);
    Image& back = root.AddComponent<Image>();
    back.SetColor(kHealthBack);
    back.SetRaycastTarget(false);
    HipPointsWidget& widget = root.AddComponent<HipPointsWidget>();
    // The fill grows from the bar's left end.
    RectTransform& fill = Place(root.transform(), "Line", kHealthSize, 0, 0);
    fill.SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    fill.SetPivot(Vector2(0, 0.5f));
    // The position is set again because it is measured from the anchors to the pivot, and both
    // have just changed. Zero puts the fill's left end on the bar's; halving its width then takes
    // away the right half.
    fill.SetAnchoredPosition(Vector2(0, 0));
    Image& line = fill.gameObject().AddComponent<Image>();
    line.SetColor(kHealthColor);
    line.SetRaycastTarget(false);
    widget.darkBack = &RectOf(root);
    widget.line = &fill;
    root.SetActive(true);
    return widget;
}

WeaponSelectionWidget& HudOverlay::BuildWeaponSelection(Transform& hud) {
    GameObject& root =
        Node(hud, "WeaponSelection", kWeaponButtonSize, kWeaponButton.x, kWeaponButton.y);
    Image& face = root.AddComponent<Image>();
    face.SetColor(Color(0.06f, 0.08f, 0.12f, 0.72f));
    Button& button = root.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    WeaponSelectionWidget& widget = root.AddComponent<WeaponSelectionWidget>();
    Image& icon =
        Panel(root.transform(), "WeaponIcon", Vector2(54, 40), -30, 0, Color(1, 1, 1, 0.95f));
    icon.SetRaycastTarget(false);
    Text& ammo = Label(root.transform(), "Ammo", "0", Vector2(60, 36), 38, 0, 24);
    widget.weaponIcon = &icon;
    widget.ammoCountLabel = &ammo;
    // The listeners hold a handle and not a reference, so a click after the widget is gone finds
    // null and does nothing.
    const Handle<WeaponSelectionWidget> handle(&widget);
    button.onClick.AddListener([handle] {
        if (WeaponSelectionWidget* w = handle.Get())
            w->OnClickMe();
    });

    // The list opens beside the button, over the HUD.
    ScrollRect& list =
        List(hud, "WeaponList", Vector2(240, 300), kWeaponButton.x + 210, kWeaponButton.y - 40);
    // With the list 300 high, its top edge is at 150 from its centre. A button 36 high at 168
    // therefore sits right on top of that edge, clear of the entries.
    MakeButton(list.transform(), "CloseButton", "X", Vector2(40, 36), 100, 168, [handle] {
        if (WeaponSelectionWidget* w = handle.Get())
            w->CloseWidget();
    });
    // The list hangs on the HUD and not on the button, so it needs its own switch; it starts
    // closed.
    list.gameObject().SetActive(false);
    widget.scroll = &list.gameObject();
    widget.scollContent = list.content();
    GameObject& entry = Node(root.transform(), "WeaponButton", Vector2(220, 56), 0, 0);
    Image& entryFace = entry.AddComponent<Image>();
    entryFace.SetColor(Color(0.85f, 0.88f, 0.95f, 1.0f));
    // The template has no click listener; one must be added to each entry made from it.
    entry.AddComponent<Button>().SetTargetGraphic(&entryFace);
    widget.weaponSelectionButtonTemplate = &entry;
    root.SetActive(true);
    return widget;
}

DamageFXWidget& HudOverlay::BuildDamageRing(Transform& hud) {
    GameObject& root = Node(hud, "DamageFX", Vector2(0, 0), 0, 0);
    Stretch(root);
    DamageFXWidget& widget = root.AddComponent<DamageFXWidget>();
    // A marker turns about the centre; its arrow sits up the ring.
    GameObject& marker = Node(root.transform(), "DamageMarker", Vector2(0, 0), 0, 0);
    // The marker has no size and turns in place, so its child travels round a circle of
    // kMarkerRadius. A quarter turn takes the arrow from the top of the ring to its side, still
    // lying along the ring.
    Image& arrow =
        Panel(marker.transform(), "Arrow", Vector2(90, 14), 0, kMarkerRadius, kMarkerColor);
    arrow.SetRaycastTarget(false);
    widget.fxTemplate = &marker;
    Image& flash = Panel(root.transform(), "RangeDamageFlash", Vector2(0, 0), 0, 0, kFlashColor);
    Stretch(flash.gameObject());
    // The flash covers the whole screen, so with raycasts on it would block the controls while it
    // shows.
    flash.SetRaycastTarget(false);
    // Faint: the full-screen flash tints the view, it does not blind.
    flash.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.3f);
    flash.gameObject().SetActive(false);
    widget.rangeDmgFXImg = &flash;
    root.SetActive(true);
    return widget;
}

KillEventsWidget& HudOverlay::BuildKillBanners(Transform& hud) {
    GameObject& root = Node(hud, "KillEvents", Vector2(0, 0), 0, 0);
    Stretch(root);
    // No field of the widget is given this source, so it has to sit on the widget's own object.
    root.AddComponent<AudioSource>();
    KillEventsWidget& widget = root.AddComponent<KillEventsWidget>();
    // The three banners share one spot and differ in word and colour; each is hidden when built.
    widget.kill = &Banner(root.transform(), "Kill", "KILL", kKillColor);
    widget.killAssist = &Banner(root.transform(), "KillAssist", "ASSIST", kAssistColor);
    widget.revenge = &Banner(root.transform(), "Revenge", "REVENGE", kRevengeColor);
    widget.killSoundFX = AudioClip("kill");
    widget.killAssistSoundFX = AudioClip("kill_assist");
    widget.revengeSoundFX = AudioClip("revenge");
    root.SetActive(true);
    return widget;
}

// ------------------------------------------------------------------ screens

MyKillerWindow& HudOverlay::BuildDeathScreen(Canvas& canvas) {
    // The root stays on and carries the script, while the cover beneath it is what gets shown and
    // hidden. Were the script on the cover, it would be asleep whenever the window is closed.
    GameObject& root = Node(canvas.transform(), "MyKillerWindow", Vector2(0, 0), 0, 0);
    Stretch(root);
    MyKillerWindow& script = root.AddComponent<MyKillerWindow>();
    // Unlike the icons, the cover keeps its raycasts, so clicks beside the panel do not fall
    // through to the HUD.
    Image& cover = Panel(root.transform(), "Window", Vector2(0, 0), 0, 0, kDeathCover);
    Stretch(cover.gameObject());
    Image& panel = Panel(cover.transform(), "Panel", kDeathPanel, 0, 0, kDeathPanelColor);
    Centred(Label(panel.transform(), "Title", "YOU WERE KILLED BY", Vector2(560, 40), 0, 170, 26));
    Text& name = Centred(Label(panel.transform(), "KillerName", "", Vector2(560, 50), 0, 118, 36));
    name.SetColor(kKillerNameColor);
    name.SetFontStyle(FontStyle::Bold);
    Image& container = Panel(panel.transform(), "KillerWeapon", Vector2(220, 100), 0, 30,
                             Color(0.2f, 0.15f, 0.16f, 1.0f));
    Image& icon = Panel(container.transform(), "Icon", Vector2(200, 80), 0, 0, Color(1, 1, 1, 1));
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);  // the square pictures are not stretched to the box
    // The whole box is switched off and not just the icon, so no empty frame is left behind.
    container.gameObject().SetActive(false);
    Text& counter = Centred(Label(panel.transform(), "Counter", "", Vector2(200, 50), 0, -58, 40));
    counter.gameObject().SetActive(false);
    const Handle<MyKillerWindow> handle(&script);
    Button& continueButton = MakeButton(panel.transform(), "ContinueButton", "Continue",
                                        Vector2(240, 60), kContinue.x, kContinue.y, [handle] {
                                            // The script handles the click first and the fade
                                            // follows. The two checks are separate: the fade is
                                            // asked for even if the script is gone, and skipped if
                                            // there is no game window.
                                            if (MyKillerWindow* w = handle.Get())
                                                w->OnContinueClick();
                                            // Back into the match through a
                                            // short fade.
                                            if (GameWindow* window = GameWindow::Get())
                                                window->PlayRespawnFade(true);
                                        });
    MakeButton(
        panel.transform(), "MainMenuButton", "Main menu", Vector2(180, 44), 0, -184,
        [handle] {
            if (MyKillerWindow* w = handle.Get())
                w->OnLoadMenu();
        },
        kDanger);
    // Made without a click action; the script receives the button through its field below.
    Button& cycle =
        MakeButton(panel.transform(), "CycleOpponentButton", ">", Vector2(48, 48), 250, 118);
    // Must happen before the root is switched on, or the death screen would show at the start of
    // the match.
    cover.gameObject().SetActive(false);
    script.myWindow = &cover.gameObject();
    script.killerName = &name;
    script.continueBtn = &continueButton;
    script.counterText = &counter;
    script.killerWeaponIcon = &icon;
    script.killerWeaponIconContainer = &container.gameObject();
    script.cycleOpponentButton = &cycle;
    // The source is on the root, which stays on, so hiding the cover does not cut the death sound
    // short.
    script.deathAudioSource = &root.AddComponent<AudioSource>();
    script.deathSound = AudioClip("death");
    root.SetActive(true);
    return script;
}

// Here the script sits on the very object that is shown and hidden, unlike the death screen, so
// the root is not switched on at the end.
PauseWindow& HudOverlay::BuildPauseWindow(Canvas& canvas) {
    // Inactive during play: the HUD's pause button shows it.
    GameObject& root = Node(canvas.transform(), "PauseWindow", Vector2(0, 0), 0, 0);
    Stretch(root);
    root.AddComponent<Image>().SetColor(kCover);
    PauseWindow& script = root.AddComponent<PauseWindow>();
    Image& panel = Panel(root.transform(), "Panel", kPausePanel, 0, 0, kPausePanelColor);
    Transform& p = panel.transform();
    Centred(Label(p, "Title", "Pause", Vector2(400, 44), 0, 264, 32));

    // Settings on the left.
    constexpr float kLeft = -180.0f;
    // Shared by both sliders: each CaptionedSlider call overwrites it, so it must be stored in the
    // script before the next call.
    Text* value = nullptr;
    script.sensitivitySlider =
        &CaptionedSlider(p, "Sensitivity", "Sensitivity", kLeft, 190, 0.1f, 5.0f, value);
    script.sensitivityValueText = value;
    script.musicToggle = &CaptionedToggle(p, "Music", "Music", kLeft, 130);
    script.volumeSlider = &CaptionedSlider(p, "Volume", "Music volume", kLeft, 66, 0, 1, value);
    script.volumeValueText = value;
    script.shakeToggle = &CaptionedToggle(p, "CameraShake", "Camera shake", kLeft, 10);
    script.followRecoilToggle =
        &CaptionedToggle(p, "FollowRecoil", "Recoil moves the crosshair", kLeft, -36);
    script.lineVisibilityToggle =
        &CaptionedToggle(p, "LineVisibility", "Held prop line", kLeft, -82);
    script.shadowToggle = &CaptionedToggle(p, "Shadows", "Shadows", kLeft, -128);
    script.vpnModeToggle = &CaptionedToggle(p, "VpnMode", "Low traffic mode", kLeft, -174);

    // The replay, respawn and leaving on the right.
    constexpr float kRight = 220.0f;
    const Vector2 wide(250, 44);
    // Makes a button without a click action and returns its object, since the script's fields for
    // these buttons hold objects that can be switched on and off.
    auto button = [&](const char* name, const char* label, float y, Color color = kButton) {
        return &MakeButton(p, name, label, wide, kRight, y, {}, color).gameObject();
    };
    // Each start button and its stop button share one place, at heights 190 and 140, so only one
    // of a pair should be on at a time.
    script.startRecordButton = button("StartRecordButton", "Record replay", 190);
    script.stopRecordButton = button("StopRecordButton", "Stop recording", 190, kDanger);
    script.startPlaybackButton = button("StartPlaybackButton", "Play replay", 140);
    script.stopPlaybackButton = button("StopPlaybackButton", "Stop playing", 140, kDanger);
    script.switchCamButton = button("SwitchCamButton", "Switch camera", 90);
    const Handle<PauseWindow> handle(&script);
    // Turns a PauseWindow method into a click action. The handle and the method pointer are copied
    // into the inner lambda, which outlives this function, and a click does nothing once the
    // window is gone.
    auto call = [handle](void (PauseWindow::*fn)()) {
        return [handle, fn] {
            if (PauseWindow* w = handle.Get())
                (w->*fn)();
        };
    };
    GameObject* respawn =
        &MakeButton(p, "RespawnButton", "Respawn", wide, kRight, 20, call(&PauseWindow::OnRespawn))
             .gameObject();
    // Hidden when built; the script gets the object so that it can be shown when a respawn is
    // possible.
    respawn->SetActive(false);
    script.respawnButton = respawn;
    MakeButton(p, "ResumeButton", "Resume", wide, kRight, -60, call(&PauseWindow::OnResume));
    MakeButton(p, "MainMenuButton", "Main menu", wide, kRight, -116, call(&PauseWindow::OnLoadMenu),
               kDanger);
    MakeButton(p, "QuitButton", "Quit", wide, kRight, -172, call(&PauseWindow::QuitApplication),
               kDanger);
    // Shown where the map can be saved (the link finds the save panel): the
    // pause window makes way for the save panel.
    GameObject& save = MakeButton(p, kSaveMapButton, "Save map", wide, kRight, -228, [handle] {
                           if (PauseWindow* w = handle.Get()) {
                               // The save panel is asked for first, while the pause window is
                               // still open; resuming then closes the pause window.
                               w->ShowSaveGamePanel(true);
                               w->OnResume();
                           }
                       }).gameObject();
    // No script field points to this button: it is found by its name, kSaveMapButton, so the name
    // must stay the shared constant.
    save.SetActive(false);
    return script;
}

}  // namespace sk

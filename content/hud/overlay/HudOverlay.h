#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class BodyguardsWidget;
class Button;
class Canvas;
class DamageFXWidget;
class DraggableButtonOnPanel;
class GameObject;
class HipPointsWidget;
class HUDManager;
class KillEventsWidget;
class ModeMusicController;
class MyKillerWindow;
class PauseWindow;
class PlayerLevelWidget;
class RespawnFadePanel;
class Transform;
class UITransparencyToggle;
class WeaponSelectionWidget;
class World;

// The widgets of the match screen beside the in-match window, as widget
// trees built into every map scene after the window: the name tags and
// damage numbers on a canvas under the HUD; our health bar, the weapon
// button, the damage ring and the kill banners inside the window's HUD (so
// they hide with it); the death screen and the pause window (the window's
// pause panel) on a canvas above it with the respawn fade over all; the
// small controls (level strip, HUD transparency, the weapon button's grip,
// the bodyguard picker);
// and the mode music. Sizes are reference
// pixels (1280 x 720); positions from the parent's centre.
class HudOverlay {
public:
    static constexpr const char* kTagsCanvas = "NameTagsCanvas";
    static constexpr const char* kScreensCanvas = "HudScreensCanvas";
    static constexpr const char* kWidgetsCanvas = "HudWidgetsCanvas";
    static constexpr const char* kMusic = "ModeMusicController";
    static constexpr const char* kSaveMapButton = "SaveMapButton";
    // Under the window (20): the tags never cover a button.
    static constexpr int kTagsOrder = 15;
    // With the window's HUD, where its widgets end up.
    static constexpr int kWidgetsOrder = 20;
    // Over the window, the players list (30) and the team chooser (40).
    static constexpr int kScreensOrder = 45;

    static constexpr Vector2 kHealthBar{0.0f, -322.0f};
    static constexpr Vector2 kHealthSize{360.0f, 18.0f};
    // Under the chat button, clear of the touch controls; its list opens to
    // the right.
    static constexpr Vector2 kWeaponButton{-560.0f, 70.0f};
    static constexpr Vector2 kWeaponButtonSize{130.0f, 64.0f};
    static constexpr Vector2 kKillBanner{0.0f, 210.0f};
    static constexpr float kMarkerRadius = 170.0f;
    static constexpr Vector2 kDeathPanel{620.0f, 420.0f};
    static constexpr Vector2 kContinue{0.0f, -130.0f};
    static constexpr Vector2 kPausePanel{760.0f, 600.0f};
    // The small controls: the level strip, the HUD transparency switch with
    // its passing notice, and the grip that moves the weapon button.
    static constexpr Vector2 kLevelStrip{0.0f, -296.0f};
    static constexpr Vector2 kLevelStripSize{220.0f, 8.0f};
    static constexpr Vector2 kTransparencyToggle{-260.0f, -322.0f};
    static constexpr Vector2 kToggleSize{64.0f, 30.0f};
    static constexpr Vector2 kNotice{0.0f, 150.0f};
    static constexpr Vector2 kGripSize{22.0f, 64.0f};
    // The bodyguard call button under the weapon button (the current
    // bodyguard's icon with its dismiss button takes its place); the picker
    // opens beside it, below the weapon list's top.
    static constexpr Vector2 kBodyguardButton{-560.0f, 10.0f};
    static constexpr Vector2 kBodyguardButtonSize{130.0f, 40.0f};
    static constexpr Vector2 kBodyguardList{-395.0f, -95.0f};
    static constexpr Vector2 kBodyguardListSize{96.0f, 250.0f};
    static constexpr Vector2 kBodyguardEntrySize{80.0f, 72.0f};

    static constexpr Color kHealthColor{0.30f, 0.85f, 0.35f, 1.0f};
    static constexpr Color kHealthBack{0.05f, 0.06f, 0.08f, 0.75f};
    static constexpr Color kTagBack{0.05f, 0.06f, 0.08f, 0.7f};
    static constexpr Color kMarkerColor{0.95f, 0.15f, 0.10f, 0.9f};
    static constexpr Color kFlashColor{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr Color kKillColor{0.95f, 0.25f, 0.20f, 1.0f};
    static constexpr Color kAssistColor{0.95f, 0.70f, 0.20f, 1.0f};
    static constexpr Color kRevengeColor{0.65f, 0.35f, 0.95f, 1.0f};
    static constexpr Color kDamageNumberColor{1.0f, 0.85f, 0.20f, 1.0f};
    static constexpr Color kDeathCover{0.25f, 0.02f, 0.02f, 0.55f};
    static constexpr Color kDeathPanelColor{0.10f, 0.06f, 0.07f, 0.95f};
    static constexpr Color kKillerNameColor{1.0f, 0.45f, 0.35f, 1.0f};
    static constexpr Color kPausePanelColor{0.10f, 0.12f, 0.17f, 0.97f};
    static constexpr Color kLevelColor{0.35f, 0.65f, 0.98f, 1.0f};

    // Adds them to every map scene (once per process).
    static void RegisterMapPart();
    // Builds them into the map scene being built in `world`.
    static void AddObjects(World& world);
    // The music player for a scene (the first copy outlives the scenes).
    static ModeMusicController& AddMusic();

    static HUDManager& BuildNameTags(Canvas& canvas);
    static HipPointsWidget& BuildHealthBar(Transform& hud);
    static WeaponSelectionWidget& BuildWeaponSelection(Transform& hud);
    static DamageFXWidget& BuildDamageRing(Transform& hud);
    static KillEventsWidget& BuildKillBanners(Transform& hud);
    static MyKillerWindow& BuildDeathScreen(Canvas& canvas);
    static PauseWindow& BuildPauseWindow(Canvas& canvas);
    // (HudOverlayControls.cpp)
    static PlayerLevelWidget& BuildLevelStrip(Transform& hud);
    // Inactive: the link points it at the window's HUD, then starts it.
    static UITransparencyToggle& BuildTransparencyToggle(Transform& hud);
    static DraggableButtonOnPanel& BuildWeaponButtonGrip(Transform& hud, Button& weaponButton);
    static BodyguardsWidget& BuildBodyguards(Transform& hud);
    static RespawnFadePanel& BuildRespawnFade(Canvas& canvas);
};

}  // namespace sk

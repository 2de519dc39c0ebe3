#pragma once

#include "content/hud/window/tests/HudBed.h"
#include "hud/damagefx/DamageFXWidget.h"
#include "hud/damagefx/HipPointsWidget.h"
#include "hud/damagefx/KillEventsWidget.h"
#include "hud/killer/MyKillerWindow.h"
#include "hud/music/ModeMusicController.h"
#include "hud/nametags/HUDManager.h"
#include "hud/nametags/PlayerUIHUD.h"
#include "hud/pause/PauseWindow.h"
#include "hud/weapons/WeaponSelectionWidget.h"

namespace sk::testing {

// A HUD bed whose map scenes carry the match screen's widgets too (tags,
// hit feedback, weapon button, death screen, pause window, music), as the
// game builds them. Each getter returns world i's widget.
class OverlayBed : public HudBed {
public:
    explicit OverlayBed(std::size_t worlds, bool armed = false);

    HUDManager& tags(std::size_t i);
    DamageFXWidget& damageFx(std::size_t i);
    HipPointsWidget& health(std::size_t i);
    KillEventsWidget& banners(std::size_t i);
    WeaponSelectionWidget& weapons(std::size_t i);
    MyKillerWindow& deathScreen(std::size_t i);
    // The pause window's object is inactive until opened; found under the window.
    PauseWindow& pause(std::size_t i);
    ModeMusicController& music(std::size_t i);

    // World i's tag of world j's character, or nullptr.
    PlayerUIHUD* TagOf(std::size_t i, std::size_t j);
    // Stamps world i's copies of every other character as seen now.
    void SeeEveryone(std::size_t i);
};

}  // namespace sk::testing

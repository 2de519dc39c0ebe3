/*
 * Adds the match screen's widgets to the HUD bed and gives tests access to them by world. Widgets
 * with a per-world instance are read from it, the others are searched for in the scene. The
 * getters return references and need a running match, while TagOf may return nullptr.
 */
#include "content/hud/overlay/tests/OverlayBed.h"

#include "content/hud/overlay/HudOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk::testing {

namespace {

// Finds inactive objects too, such as the closed pause window. The result is dereferenced
// unchecked, so the scene must hold a T.
template <class T>
T& Found(MatchBed& bed, std::size_t i) {
    T* found = nullptr;
    bed.On(i, [&] { found = Object::FindObjectOfType<T>(true); });
    return *found;
}

}  // namespace

// The part must be registered before StartMatch builds the scene, so the constructor does it.
OverlayBed::OverlayBed(std::size_t worlds, bool armed) : HudBed(worlds, armed) {
    HudOverlay::RegisterMapPart();
}

HUDManager& OverlayBed::tags(std::size_t i) {
    return *HUDManager::instance.Get(world(i)).Get();
}
DamageFXWidget& OverlayBed::damageFx(std::size_t i) {
    return Found<DamageFXWidget>(*this, i);
}
HipPointsWidget& OverlayBed::health(std::size_t i) {
    return *HipPointsWidget::instance.Get(world(i)).Get();
}
KillEventsWidget& OverlayBed::banners(std::size_t i) {
    return Found<KillEventsWidget>(*this, i);
}
WeaponSelectionWidget& OverlayBed::weapons(std::size_t i) {
    return *WeaponSelectionWidget::instance.Get(world(i)).Get();
}
MyKillerWindow& OverlayBed::deathScreen(std::size_t i) {
    return Found<MyKillerWindow>(*this, i);
}
PauseWindow& OverlayBed::pause(std::size_t i) {
    return Found<PauseWindow>(*this, i);
}
ModeMusicController& OverlayBed::music(std::size_t i) {
    return *ModeMusicController::instance.Get(world(i)).Get();
}

PlayerUIHUD* OverlayBed::TagOf(std::size_t i, std::size_t j) {
    CharacterMotor* copy = CopyOf(i, j);
    // Checked first because tags(i) dereferences the manager.
    if (copy == nullptr || !HUDManager::instance.Get(world(i)))
        return nullptr;
    PlayerUIHUD* tag = nullptr;
    On(i, [&] { tag = tags(i).FindTag(copy->GetViewId()); });
    return tag;
}

// A stamp ages with time, so a test that needs tags to stay visible must call this again.
void OverlayBed::SeeEveryone(std::size_t i) {
    On(i, [&] {
        for (std::size_t j = 0; j < size(); ++j) {
            if (CharacterMotor* copy = j != i ? CopyOf(i, j) : nullptr)
                copy->lastAtGunPointTime = Time::time();
        }
    });
}

}  // namespace sk::testing

#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Text.h"

namespace sk {

// The in-match window: the one entry point through which the match and the
// character show or hide pieces of the match screen. One per map scene,
// reached through `instance` (missing outside a map scene; callers then skip
// the HUD). Every piece is set on the scene object and may be missing: an
// operation skips what is not set.
//
// So far it holds what the in-match controller and the character call; the
// panels, widgets and final tables of the full window join it later.
class GameWindow : public MonoBehaviour {
public:
    static WorldStatic<Handle<GameWindow>> instance;

    // ---- set on the scene object ----
    Handle<GameObject> connectionPanel;      // shown until our character is spawned
    Handle<GameObject> waitingPlayersPanel;  // shown until a character starts
    Handle<GameObject>
        teamSelectionPanel;  // its team choice calls MultiplayerController::SelectTeam
    Handle<Text> grenadesCountText;
    Handle<Text> smokeCountText;
    Handle<Text> molotovCountText;
    Handle<Text> presentsCountText;
    Handle<Text> ammoText;         // the drawn weapon's magazine
    Handle<GameObject> crosshair;  // the aim sprite
    // One text per chat row; each row is the text's parent object.
    std::vector<Handle<Text>> chatLines;
    float followRecoilMultiplier = 15.0f;
    float followRecoilReturnSpeed = 10.0f;

    // ---- what the weapons show ----
    // Where the crosshair's recoil is heading, and where it is now.
    Vector2 crosshairRecoilTarget;
    Vector2 crosshairRecoilOffset;
    // Time of the last near miss shown (negative: none yet).
    float lastSuppressionFlashTime = -1.0f;

    // The window of the current world, or nullptr.
    static GameWindow* Get() { return (*instance).Get(); }

    void Awake() override;
    void OnDestroy() override;

    Handle<GameObject> MainUI;
    void ShowFinalTable();
    void HideFinalTable();
    void ShowFinalTableObject();
    void OpenTeamSelection();
    void HideConnectionPanel();
    // The argument is not used.
    void HideWaitingPlayersPanel(int unused);
    // Redraws the score texts (after a character's statistics arrive).
    void RefreshScores();
    // Writes the four throwable counters, hiding each text whose count is 0.
    void SetThrowablesCounts(int grenades, int smoke, int molotov, int presents);
    // The magazine count of the drawn weapon.
    void SetAmmoCount(int ammo);
    void SetCrosshairVisible(bool visible);
    // The crosshair heads for kick × followRecoilMultiplier and eases back
    // every frame; (0, 0) recentres it.
    void AddRecoilKick(Vector2 kick);
    // A shot passed close by our player.
    void FlashSuppression();
    // Fills the chat rows from the first; a row whose text is empty (or
    // missing) is hidden.
    void ShowChatLines(const std::vector<std::string>& texts);
    // Forgets every remembered interaction target (after a respawn).
    void SetAllInteractionTargetsNone();

    void Update() override;
};

}  // namespace sk

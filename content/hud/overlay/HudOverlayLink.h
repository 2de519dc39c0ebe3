#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class RespawnFadePanel;
class UITransparencyToggle;

// Joins the overlay to the in-match window once the map scene is awake (the
// window cannot be found while the scene is being built): the HUD widgets
// move into the window's HUD, so they hide with it; the pause window becomes
// the window's pause panel and the fade its respawn panel; the transparency
// switch fades the window's HUD; and a sandbox's save panel is opened from
// the pause window. Without a window they stay where built.
class HudOverlayLink : public MonoBehaviour {
public:
    Handle<GameObject> hudWidgets;
    Handle<GameObject> pauseWindow;
    Handle<UITransparencyToggle> transparency;
    Handle<RespawnFadePanel> respawnFade;

    void Start() override;
};

}  // namespace sk

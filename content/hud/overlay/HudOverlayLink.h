#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Joins the overlay to the in-match window once the map scene is awake (the
// window cannot be found while the scene is being built): the HUD widgets
// move into the window's HUD, so they hide with it, and the pause window
// becomes the window's pause panel. Without a window they stay where built.
class HudOverlayLink : public MonoBehaviour {
public:
    Handle<GameObject> hudWidgets;
    Handle<GameObject> pauseWindow;

    void Start() override;
};

}  // namespace sk

#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Hands the in-match window the team chooser as its team selection panel
// when the map scene wakes: while the scene is being built the window cannot
// be found yet. Its Awake runs after the window's, which is built first, and
// before the match controller starts and opens the selection.
class TeamSelectionLink : public MonoBehaviour {
public:
    Handle<GameObject> chooser;

    void Awake() override;
};

}  // namespace sk

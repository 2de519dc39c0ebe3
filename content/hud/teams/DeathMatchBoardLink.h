#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Moves the deathmatch board under the scores widget's deathmatch figure once
// the map scene is awake (the window cannot be found while the scene is being
// built), so the board shows and hides with that figure. Without a window or
// figure the board is not shown.
class DeathMatchBoardLink : public MonoBehaviour {
public:
    Handle<GameObject> board;

    void Start() override;
};

}  // namespace sk

#pragma once

#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// One player's row in the team chooser: name and frags.
class TeamJoiningPlayerRow : public MonoBehaviour {
public:
    Handle<Text> playerName;
    Handle<Text> fragsCount;

    // The name as the player typed it, shown with its markup as text.
    void SetName(std::string_view name);
    void SetFrags(int frags);
};

}  // namespace sk

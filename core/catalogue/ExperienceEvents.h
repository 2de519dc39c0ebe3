#pragma once

#include "platform/engine/StaticEvent.h"

namespace sk {

// Where the game adds experience and learns that it changed.
class ExperienceEvents {
public:
    static StaticEvent<> ExperienceChanged;

    // Adds to the stored experience, then raises ExperienceChanged.
    static void AddExperience(int amount);
};

}  // namespace sk

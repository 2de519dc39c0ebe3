#pragma once

#include <cstddef>
#include <string>

#include "vehicles/bodyguards/Bodyguard.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk::testing {

// A match bed whose worlds carry the catalogue (with the bodyguard items),
// the creature templates and the bots (their map scenes without the
// navigation mesh): a player calls its bodyguard through its character and
// every world finds its copy by view id.
class GuardBed : public BotBed {
public:
    explicit GuardBed(std::size_t worlds, int streamRate = 20);

    // Player i calls the bodyguard of catalogue item `itemId`; the view id of
    // the bodyguard once every world has a started copy (0 when it failed).
    std::int32_t Call(std::size_t i, const std::string& itemId = "guard_rooster");
    // World w's copy of the bodyguard, or nullptr.
    Bodyguard* Guard(std::size_t w, std::int32_t viewId) { return CopyIn<Bodyguard>(w, viewId); }
    bool EveryoneHasGuard(std::int32_t viewId) { return EveryoneHas<Bodyguard>(viewId); }
    bool NobodyHasGuard(std::int32_t viewId) { return NobodyHas<Bodyguard>(viewId); }

private:
    void PrepareWorld(std::size_t i);
};

}  // namespace sk::testing

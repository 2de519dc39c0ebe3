#pragma once

#include <cstddef>
#include <string>

#include "match/controller/testing/MatchBed.h"
#include "vehicles/bodyguards/Bodyguard.h"

namespace sk::testing {

// A match bed whose worlds carry the catalogue (with the bodyguard items),
// the creature templates and the bots: a player calls its bodyguard through
// its character and every world finds its copy by view id.
class GuardBed : public MatchBed {
public:
    explicit GuardBed(std::size_t worlds, int streamRate = 20);

    // Player i calls the bodyguard of catalogue item `itemId`; the view id of
    // the bodyguard once every world has a started copy (0 when it failed).
    std::int32_t Call(std::size_t i, const std::string& itemId = "guard_rooster");
    // World w's copy of the bodyguard, or nullptr.
    Bodyguard* Guard(std::size_t w, std::int32_t viewId);
    bool EveryoneHasGuard(std::int32_t viewId);
    bool NobodyHasGuard(std::int32_t viewId);
    // The owner stands its character at `at`; true once every copy does.
    bool Place(std::size_t of, Vector3 at);
    bool InRoom(std::size_t i) { return client(i).InRoom(); }

private:
    void PrepareWorld(std::size_t i);
};

}  // namespace sk::testing

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/modes/ModeContent.h"
#include "match/controller/testing/MatchBed.h"

namespace sk::testing {

// The match bed with the modes' objects in every map scene.
struct ModeBed : MatchBed {
    explicit ModeBed(std::size_t worlds, float frameTime = 1.0f / 30.0f)
        : MatchBed((ModeContent::RegisterMapPart(), worlds), 20, {}, frameTime) {}

    // World i on teams[i] (the host first), whatever the mode's own spawn rule.
    bool StartTeams(GameMode mode, const std::vector<TeamID>& teams,
                    const std::string& room = "match") {
        if (!Host(0, room, mode, MapID::Dust2))
            return false;
        for (std::size_t i = 1; i < size(); ++i) {
            if (!Enter(i, room, mode))
                return false;
        }
        for (std::size_t i = 0; i < size(); ++i) {
            if (!ChooseTeam(i, teams[i]))
                return false;
        }
        return StepUntil([&] { return EveryoneSeesEveryone(); });
    }
    // Teams A, B, A, ... whatever the mode's own spawn rule.
    bool StartTeams(GameMode mode, const std::string& room = "match") {
        if (!Host(0, room, mode, MapID::Dust2))
            return false;
        for (std::size_t i = 1; i < size(); ++i) {
            if (!Enter(i, room, mode))
                return false;
        }
        for (std::size_t i = 0; i < size(); ++i) {
            if (!ChooseTeam(i, i % 2 == 0 ? TeamID::TeamA : TeamID::TeamB))
                return false;
        }
        return StepUntil([&] { return EveryoneSeesEveryone(); });
    }
    // A late joiner on `team`; its index.
    std::size_t Join(TeamID team, GameMode mode, const std::string& room = "match") {
        const std::size_t i = AddPlayer();
        if (!Enter(i, room, mode) || !ChooseTeam(i, team))
            return static_cast<std::size_t>(-1);
        return i;
    }
};

}  // namespace sk::testing

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "match/controller/testing/MatchBed.h"
#include "platform/base/Vector3.h"
#include "vehicles/bots/BotController.h"

namespace sk::testing {

// A match bed whose worlds carry the creature templates and whose map scenes
// get a navigation mesh: the master places bots as room objects and every
// world finds its copy by view id.
class BotBed : public MatchBed {
public:
    explicit BotBed(std::size_t worlds, int streamRate = 20);

    // The world whose client is the room's master (0 when none is).
    std::size_t Master();
    // The master places `templateName` at `at` facing `yaw`; its view id (0
    // when it failed).
    std::int32_t SpawnBot(const std::string& templateName, Vector3 at, float yaw = 0);
    // World i's copy of the bot, or nullptr.
    BotController* Bot(std::size_t i, std::int32_t viewId);
    // Every world in the room has a started copy.
    bool EveryoneHasBot(std::int32_t viewId);
    // No world in the room has a copy any more.
    bool NobodyHasBot(std::int32_t viewId);

    // The owner stands its character at `at`; true once every copy does.
    bool Place(std::size_t of, Vector3 at);
    // A static wall in every world, and every world's mesh built again.
    void AddWall(Vector3 center, Vector3 size);
    // Whether world i is in the room.
    bool InRoom(std::size_t i) { return client(i).InRoom(); }

private:
    void PrepareBots(std::size_t i);
};

}  // namespace sk::testing

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "match/controller/testing/MatchBed.h"
#include "platform/base/Vector3.h"
#include "platform/roomclient/NetworkView.h"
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
    BotController* Bot(std::size_t i, std::int32_t viewId) {
        return CopyIn<BotController>(i, viewId);
    }
    // Every world in the room has a started copy.
    bool EveryoneHasBot(std::int32_t viewId) { return EveryoneHas<BotController>(viewId); }
    // No world in the room has a copy any more.
    bool NobodyHasBot(std::int32_t viewId) { return NobodyHas<BotController>(viewId); }

    // World i's copy of room object `viewId` as a `C`, or nullptr.
    template <class C>
    C* CopyIn(std::size_t i, std::int32_t viewId) {
        NetworkView* view = client(i).FindView(viewId);
        return view != nullptr ? view->GetComponent<C>() : nullptr;
    }
    template <class C>
    bool EveryoneHas(std::int32_t viewId) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (!client(i).InRoom())
                continue;
            C* copy = CopyIn<C>(i, viewId);
            if (copy == nullptr || !copy->started())
                return false;
        }
        return true;
    }
    template <class C>
    bool NobodyHas(std::int32_t viewId) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (client(i).InRoom() && CopyIn<C>(i, viewId) != nullptr)
                return false;
        }
        return true;
    }

    // The owner stands its character at `at`; true once every copy does.
    bool Place(std::size_t of, Vector3 at);
    // A static wall in every world, and every world's mesh built again.
    void AddWall(Vector3 center, Vector3 size);
    // Whether world i is in the room.
    bool InRoom(std::size_t i) { return client(i).InRoom(); }

protected:
    // `navMesh`: whether map scenes get the bots' navigation mesh.
    BotBed(std::size_t worlds, int streamRate, bool navMesh);

private:
    void PrepareBots(std::size_t i);
};

}  // namespace sk::testing

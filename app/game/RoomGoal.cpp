/*
 * Polls the room's player list after each frame, latches once enough players are present, then
 * counts down to exit code 0.
 */
#include "app/game/RoomGoal.h"

#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

RoomGoal::RoomGoal(World& world, int players, int lingerFrames, Output output)
    : world_(world), players_(players), lingerFrames_(lingerFrames), output_(std::move(output)) {}

std::optional<int> RoomGoal::AfterFrame() {
    // Zero or fewer players switches the goal off.
    if (players_ <= 0)
        return std::nullopt;
    if (!reached_) {
        const RoomClient* rooms = world_.FindService<RoomClient>();
        if (rooms == nullptr || !rooms->InRoom() ||
            rooms->PlayerList().size() < static_cast<std::size_t>(players_))
            return std::nullopt;
        reached_ = true;
        if (output_)
            output_("room holds " + std::to_string(players_) + " players");
    }
    // With lingerFrames_ 2 the checks see 0, 1, 2, so the run ends two frames after the goal.
    if (framesSince_++ >= lingerFrames_)
        return 0;
    return std::nullopt;
}

}  // namespace sk

/*
 * Looks up and updates the local picture of a room. Lookups return pointers into the maps, valid
 * only while the entry stays there.
 */
#include "platform/roomclient/Room.h"

namespace sk {

const Player* Room::GetPlayer(std::int32_t actor) const {
    auto it = players.find(actor);
    return it == players.end() ? nullptr : &it->second;
}

Player* Room::GetPlayer(std::int32_t actor) {
    auto it = players.find(actor);
    return it == players.end() ? nullptr : &it->second;
}

const Value* Room::Property(std::string_view key) const {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : &it->second;
}

void Room::ApplyChanges(ValueTable& target, const ValueTable& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNull()) {
            // Erasing an absent key does nothing, so repeating a change set is harmless.
            target.erase(key);
        } else {
            target.insert_or_assign(key, value);
        }
    }
}

void Room::SetMaster(std::int32_t actor) {
    masterActor = actor;
    // Every flag is rewritten, which also clears the previous master. An actor not in the room
    // leaves nobody flagged.
    for (auto& [number, player] : players) {
        player.isMasterClient = number == actor;
    }
}

}  // namespace sk

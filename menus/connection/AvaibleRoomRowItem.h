#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/net/Messages.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sk {

// One row of the room list: name, players, mode, map with its icon, a lock
// for a room with a password and a mark for an official room.
class AvaibleRoomRowItem : public MonoBehaviour {
public:
    static constexpr Color kOfficialNameColor{1.0f, 232.0f / 255.0f, 0.0f, 1.0f};  // #FFE800

    Handle<Text> roomName;
    Handle<Text> maxPlayersCount;
    Handle<Text> currentPlayersCount;
    Handle<Text> mode;
    Handle<Text> mapTitle;
    Handle<Image> mapIcon;
    Handle<GameObject> passswordLockImg;
    Handle<GameObject> officialRoomIcon;

    // Room names come from other players: shown as plain text, never markup.
    void Fill(const RoomInfo& room);
};

}  // namespace sk

/*
 * Fills one row of the room list from a room's listing. The name and player counts come straight
 * from the listing, while mode, map and the official mark are optional properties that may be
 * absent or of another type. Each of those has a fallback that is written out, so filling a row
 * again leaves nothing of the previous room.
 */
#include "menus/connection/AvaibleRoomRowItem.h"

#include "core/catalogue/DataModel.h"
#include "core/catalogue/MapID.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"

namespace sk {

namespace {

std::optional<std::int64_t> ListedNumber(const RoomInfo& room, const char* key) {
    auto it = room.properties.find(key);
    if (it == room.properties.end())
        return std::nullopt;
    return it->second.ToInteger();
}

}  // namespace

void AvaibleRoomRowItem::Fill(const RoomInfo& room) {
    if (Text* name = roomName.Get()) {
        name->SetSupportRichText(false);
        name->SetText(room.name);
    }
    menu_ui::SetText(maxPlayersCount, std::to_string(room.maxPlayers));
    menu_ui::SetText(currentPlayersCount, std::to_string(room.playerCount));

    if (auto value = ListedNumber(room, MultiplayerController::ROOM_MODE_KEY)) {
        const std::string_view name = GameModeName(static_cast<GameMode>(*value));
        // A mode number that has no name is shown as digits; a room that lists no mode gets an
        // empty label.
        menu_ui::SetText(mode, name.empty() ? std::to_string(*value) : std::string(name));
    } else {
        menu_ui::SetText(mode, "");
    }

    std::optional<MapID> map;
    if (auto value = ListedNumber(room, MultiplayerController::ROOM_MAP_KEY))
        map = MapIDFromInt(static_cast<int>(*value));
    menu_ui::SetText(mapTitle, map ? std::string(MapIDName(*map)) : std::string());
    if (Image* icon = mapIcon.Get()) {
        const DataModel* catalogue = (*DataModel::instance).Get();
        const Map* entry = (catalogue != nullptr && map) ? catalogue->GetMap(*map) : nullptr;
        // An unknown map, or one the catalogue lacks, gets an empty sprite, which replaces any
        // picture already on the icon.
        icon->SetSprite(entry != nullptr ? entry->icon : Sprite());
    }

    menu_ui::SetActive(passswordLockImg, room.hasPassword);

    bool official = false;
    // AsBool gives null for a value that is not a bool, so a number or text under this key does
    // not make a room official.
    if (auto it = room.properties.find(MultiplayerController::ROOM_OFFICIAL_KEY);
        it != room.properties.end() && it->second.AsBool() != nullptr)
        official = *it->second.AsBool();
    menu_ui::SetActive(officialRoomIcon, official);
    if (Text* name = roomName.Get())
        name->SetColor(official ? kOfficialNameColor : Color::white);
}

}  // namespace sk

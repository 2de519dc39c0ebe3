#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/rooms/SavedGameInfo.h"
#include "platform/cloud/CloudError.h"
#include "platform/engine/Future.h"
#include "platform/media/Texture2D.h"

namespace sk {

// The signed-in player's saved sandbox maps in the cloud store: one key
// "save_<title>" per map with its JSON text, the titles joined by "|||"
// under "all_game_titles", and a cover picture per map in the data folder.
// Stateless; every cloud operation resolves on the main thread of the
// current world.
//
// Titles are letters, digits, '_' and '-' (what the save panel makes); any
// other title is refused before it becomes a key or a file name. The title
// list is rewritten only from a list that was read, one update at a time per
// world, and only while the cloud still holds the list that was read.
class GameSavingManager {
public:
    static constexpr const char* kTitlesKey = "all_game_titles";
    static constexpr const char* kSeparator = "|||";
    static constexpr const char* kMapKeyPrefix = "save_";
    static constexpr const char* kCoverSuffix = "_cover.png";
    // "save_" and the title make a store key of at most 255 characters.
    static constexpr std::size_t kMaxTitleLength = 250;
    // Rewrites of the list that met a change by another device, then give up.
    static constexpr int kListAttempts = 3;

    // A map as read, and whether its props could be read at all.
    struct MapRead {
        SavedGameInfo info;
        bool found = false;     // the key was there
        bool complete = false;  // the text was read with its props
    };

    static bool IsValidTitle(std::string_view title);

    static Task<CloudStatus> SaveCurrentGameWithNameAsync(std::string title);
    static Task<CloudStatus> AddNewGameTitleAsync(std::string title);
    static Task<CloudStatus> SaveGameInCloudAsync(std::string title, std::string json);
    static Task<CloudStatus> RemoveGameAsync(std::string title);
    // Never fails: an absent or unreadable list is empty (the latter logged).
    static Task<std::vector<std::string>> GetSavedGamesListAsync();
    // Never fails: what could be read (see MapRead).
    static Task<SavedGameInfo> GetSavedGameAsync(std::string title);
    static Task<MapRead> ReadSavedGameAsync(std::string title);

    // The JSON text of the current scene's active props.
    static std::string CurrentSceneText(std::string_view title);

    // Writes the picture as PNG over the title's cover file; false with an
    // error line when the title is refused or the file cannot be written.
    static bool SaveCoverImage(std::string_view title, const Texture2D& picture);
    static std::string GetCoverImagePath(std::string_view title);
    // nullptr when there is no such file (or it is not a PNG).
    static std::shared_ptr<Texture2D> LoadCoverImage(std::string_view title);
};

}  // namespace sk

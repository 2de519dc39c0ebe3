#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/GameMode.h"
#include "core/screens/BaseScreen.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/gametype/GameModeSelectionMenu.h"
#include "platform/engine/Future.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

// The saved-maps screen of the room list: the player's saved titles with a
// search, a delete button per row, and a row's own button that opens a new
// public room on the map's scene, where the saved props are placed again.
class LoadSavedGameScreen : public BaseScreen {
public:
    static constexpr int kRoomPlayers = 10;
    // The room service's limit on room names; a longer title names its room cut.
    static constexpr std::size_t kMaxRoomNameBytes = 128;
    static constexpr const char* kDeleteFailedText = "The saved map could not be deleted";
    static constexpr const char* kLoadFailedText = "The saved map could not be read";
    static constexpr const char* kNoSceneText = "The saved map names no map of the game";

    // ---- set in the scene ----
    // A row: its first child a text label, its second a delete button, the
    // row itself the load button.
    Handle<GameObject> rowTemplate;
    Handle<RectTransform> container;
    Handle<GameModeSelectionMenu> gameModeSelectionMenu;
    Handle<InputField> searchInput;
    // Tells the player why a deletion or a load ended without a room (may be unset).
    Handle<Text> messageLabel;
    // ---- held by the screen ----
    std::vector<Handle<GameObject>> rows;
    std::vector<std::string> titles;

    static void DeclareMessages(MessageTable& t);

    void Start() override;
    void OnDestroy() override;

    Task<> RefreshSavesListAsync(std::string filter);
    void CreateListOfSavedGames(std::string_view filter);
    void OnSearchChanged(const std::string& text);
    void OnGameModeChosen(GameMode mode);
    static bool TitleMatchesFilter(std::string_view title, std::string_view filter);
    Task<> OnDeleteSaveClick(std::string title);
    Task<> OnLoadSaveClick(std::string title);

    // The room service refused the room: the indicator goes, and so does the
    // map waiting for it.
    void OnCreateRoomFailed();

private:
    void Tell(std::string_view text);
    std::string SearchText() const;

    bool started_ = false;
    bool roomAsked_ = false;
    Handle<MultiplayerController> subscribedController_;
};

}  // namespace sk

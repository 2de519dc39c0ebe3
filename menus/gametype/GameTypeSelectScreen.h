#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue/GameMode.h"
#include "core/catalogue/Map.h"
#include "core/screens/BaseScreen.h"
#include "menus/gametype/GameModeSelectionMenu.h"
#include "menus/gametype/MapItemButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sk {

// The create-room screen: a mode, a map that offers it, the player limit, a
// title, public or with a password, official for tournament organisers, then
// the room controller creates the room (in offline mode a local game of the
// free mode). Favourite maps come first and are kept, as are favourite modes.
class GameTypeSelectScreen : public BaseScreen {
public:
    static constexpr const char* FavoriteMapsKey = "favorite_maps";
    static constexpr const char* FavoriteModesKey = "favorite_modes";
    static constexpr int kMaxTitleLength = 22;  // UTF-16 units

    // ---- set in the scene ----
    Handle<Text> playersCountLabel;
    Handle<InputField> gameTitleInput;
    Handle<InputField> passwordInput;
    Handle<Toggle> publicRoomToggle;
    Handle<GameObject> mapItemButtonTemplate;
    Handle<Transform> mapsContainer;
    Handle<GameModeSelectionMenu> gameModeSelectionMenu;
    // ---- held by the screen ----
    int playersCount = 20;
    int minPlayers = 1;
    int maxPlayers = 20;
    // ---- set in the scene ----
    Handle<Toggle> officialRoomToggle;
    // ---- held by the screen ----
    bool isOfficialRoom = false;
    std::vector<Handle<MapItemButton>> mapButtons;
    bool isPublicRoom = true;
    // ---- set in the scene ----
    Handle<InputField> mapSearchInput;
    // ---- held by the screen ----
    std::set<std::string> favoriteMaps;
    std::set<GameMode> favoriteModes;

    // (minimum, maximum) players of `mode` on this screen; (1, 20) when unlisted.
    static std::pair<int, int> PlayerLimits(GameMode mode);

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;

    // ---- buttons ----
    void CreateGameBtnClick();
    void PlusUpPlayersCount();
    void MinusUpPlayersCount();

    // ---- wired handlers ----
    void OnPublicToggleChanged(bool on);
    void OnOfficialToggleChanged(bool on);
    void FilterMapButtons(const std::string& text);
    void OnModeSelected(GameMode mode);
    void OnMapFavoriteChanged(MapItemButton& button);
    void OnCreateRoomFailed();

    // ---- own operations ----
    void RebuildMapList();
    std::vector<const Map*> GetMapsForCurrentMode() const;
    bool CompareMapsFavoriteFirst(const Map& a, const Map& b) const;
    void ClampPlayerCount();
    void LoadFavoriteMaps();
    void SaveFavoriteMaps();
    void LoadFavoriteModes();
    void SaveFavoriteModes();
    void ToggleFavoriteMode(GameMode mode);
    bool IsFavoriteMode(GameMode mode) const;

private:
    static bool OfflineMode();
    void SelectMap(MapItemButton& button, MapID map);
    void ShowPlayersCount();
    void LockPasswordWhilePublic();

    bool subscribed_ = false;
};

}  // namespace sk

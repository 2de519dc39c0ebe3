/*
 * Lets the player choose mode, map, player count, title and privacy, then asks the room controller
 * to create the room. The chosen mode and map live in the MultiplayerController, not here, so a
 * change of mode writes gameType first and then recomputes the player limits and the map buttons
 * from it. Favourite maps and modes are loaded from PlayerPrefs in Awake and written back on each
 * toggle; favourite maps also lead the map list. OnShow rewires the menu and adapts the widgets to
 * offline play before it rebuilds the list.
 */
#include "menus/gametype/GameTypeSelectScreen.h"

#include <algorithm>

#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/DataModel.h"
#include "core/screens/ScreenManager.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/MultiplayerController.h"
#include "match/rooms/ServerGate.h"
#include "menus/common/MenuUi.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// Looked up afresh for each use, so callers keep no pointer to a controller that may go away; they
// must handle null.
MultiplayerController* Controller() {
    return (*MultiplayerController::instance).Get();
}

// The reverse of GameModeName, by trying every value from 0 to kGameModeCount - 1, so the enum has
// to stay contiguous. A name that matches no mode gives nullopt, which lets stored text with
// unknown names still load.
std::optional<GameMode> GameModeFromName(std::string_view name) {
    for (int i = 0; i < kGameModeCount; ++i) {
        const auto mode = static_cast<GameMode>(i);
        if (GameModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

// Keeps empty pieces: "a||b" gives "a", "" and "b", and an empty text gives one empty piece. That
// is why both loaders return early on an empty string.
std::vector<std::string> SplitBars(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // For the last piece bar is npos, and npos - start is still more than the text that is
        // left, so substr stops at the end.
        pieces.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return pieces;
}

template <class Range, class Fn>
std::string JoinBars(const Range& items, Fn&& name) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty())
            out += '|';
        out += name(item);
    }
    return out;
}

}  // namespace

// Returns the smallest and largest player count, both allowed. The first must not exceed the
// second, because ClampPlayerCount passes them to std::clamp.
std::pair<int, int> GameTypeSelectScreen::PlayerLimits(GameMode mode) {
    switch (mode) {
        case GameMode::ZombieSurvival:
        case GameMode::ZombieKill:
            return {1, 5};
        case GameMode::CaptureFlag:
            return {4, 20};
        case GameMode::Duels:
        case GameMode::PresentFight:
        case GameMode::Classic:
            return {2, 10};
        case GameMode::OnlyKnifes:
        case GameMode::PlantBomb:
        case GameMode::SniperFight:
            return {2, 20};
        case GameMode::Training:
            return {1, 1};
        case GameMode::ChickJump:
            return {1, 10};
        case GameMode::BattleRoyalePvP:
        case GameMode::BattleRoyaleTeams:
            return {2, 50};
        default:  // PvP, TeamFight, Sandbox, FreeMode, ZombieGrinder and the unlisted
            return {1, 20};
    }
}

bool GameTypeSelectScreen::OfflineMode() {
    World* world = World::Current();
    return world != nullptr && world->Service<RoomClient>().OfflineMode();
}

void GameTypeSelectScreen::DeclareMessages(MessageTable& t) {
    t.Add("CreateGameBtnClick", &GameTypeSelectScreen::CreateGameBtnClick);
    t.Add("PlusUpPlayersCount", &GameTypeSelectScreen::PlusUpPlayersCount);
    t.Add("MinusUpPlayersCount", &GameTypeSelectScreen::MinusUpPlayersCount);
    t.Add("OnBackButtonClick", &GameTypeSelectScreen::OnBackButtonClick);
}

// ------------------------------------------------------------------ lifecycle

void GameTypeSelectScreen::Awake() {
    BaseScreen::Awake();
    if (MultiplayerController* controller = Controller()) {
        controller->CreateRoomFailed.Subscribe(*this, [this] { OnCreateRoomFailed(); });
        // Records that the subscription was made, so OnDestroy undoes it only in that case. If no
        // controller exists at Awake, this screen does not subscribe later.
        subscribed_ = true;
    }
    if (Toggle* toggle = publicRoomToggle.Get()) {
        // Set silently, because the change handler would also clear the password field.
        toggle->SetIsOnWithoutNotify(isPublicRoom);
        toggle->onValueChanged.AddListener(*this, [this](bool on) { OnPublicToggleChanged(on); });
        LockPasswordWhilePublic();
    } else {
        Debug::LogWarning(
            "publicRoomToggle is not assigned in GameTypeSelectScreen. Room will default to "
            "public.");
    }
    if (InputField* search = mapSearchInput.Get())
        search->onValueChanged.AddListener(
            *this, [this](const std::string& text) { FilterMapButtons(text); });
    LoadFavoriteMaps();
    LoadFavoriteModes();
}

void GameTypeSelectScreen::OnDestroy() {
    if (MultiplayerController* controller = Controller(); controller != nullptr && subscribed_)
        controller->CreateRoomFailed.UnsubscribeAll(*this);
    if (Toggle* toggle = publicRoomToggle.Get())
        toggle->onValueChanged.RemoveListeners(*this);
    if (InputField* search = mapSearchInput.Get())
        search->onValueChanged.RemoveListeners(*this);
}

void GameTypeSelectScreen::OnShow() {
    BaseScreen::OnShow();
    // The menu reports through this callback, so a mode button ends up in OnModeSelected, which
    // updates the limits and the list.
    if (GameModeSelectionMenu* menu = gameModeSelectionMenu.Get())
        menu->OnGameModeSelected = [this](GameMode mode) { OnModeSelected(mode); };

    // The official flag starts off on each show, whereas isPublicRoom keeps the player's last
    // choice.
    isOfficialRoom = false;
    if (Toggle* toggle = officialRoomToggle.Get()) {
        const BadgeManager* badges = (*BadgeManager::Instance).Get();
        if (badges != nullptr && badges->localBadge == PlayerBadge::TournamentOrganizer) {
            toggle->gameObject().SetActive(true);
            toggle->SetIsOnWithoutNotify(false);
            // OnShow runs many times; without this each show would add one more listener to the
            // same toggle.
            toggle->onValueChanged.RemoveAllListeners();
            toggle->onValueChanged.AddListener(*this,
                                               [this](bool on) { OnOfficialToggleChanged(on); });
        } else {
            toggle->gameObject().SetActive(false);
        }
    }

    const bool offline = OfflineMode();
    // Must come before RebuildMapList and ClampPlayerCount, which both read gameType. Offline play
    // has no mode menu, so the mode is fixed here.
    if (offline)
        *MultiplayerController::gameType = GameMode::FreeMode;
    menu_ui::SetActive(gameModeSelectionMenu, !offline);
    menu_ui::SetActive(gameTitleInput, !offline);
    menu_ui::SetActive(passwordInput, !offline);
    menu_ui::SetActive(publicRoomToggle, !offline);
    if (Text* label = playersCountLabel.Get()) {
        // Hides the label's parent, so whatever else sits in that row goes with it.
        if (Transform* row = label->transform().parent())
            row->gameObject().SetActive(!offline);
    }

    RebuildMapList();
    ClampPlayerCount();

    if (!offline && publicRoomToggle) {
        publicRoomToggle->SetIsOnWithoutNotify(isPublicRoom);
        LockPasswordWhilePublic();
    }
}

// ------------------------------------------------------------------ choices

void GameTypeSelectScreen::OnModeSelected(GameMode mode) {
    *MultiplayerController::gameType = mode;
    // Runs after gameType is written, since the limits come from it.
    ClampPlayerCount();
    RebuildMapList();
    // Freshly built buttons are all visible, so the search box is emptied to agree with them.
    if (InputField* search = mapSearchInput.Get())
        search->SetText("");
}

void GameTypeSelectScreen::ClampPlayerCount() {
    std::tie(minPlayers, maxPlayers) = PlayerLimits(*MultiplayerController::gameType);
    // Pulls the earlier count into the new range: 20 players in TeamFight become 10 in Duels (2 to
    // 10). Going back to TeamFight keeps 10, as the old count is not remembered.
    playersCount = std::clamp(playersCount, minPlayers, maxPlayers);
    ShowPlayersCount();
}

void GameTypeSelectScreen::ShowPlayersCount() {
    menu_ui::SetText(playersCountLabel, std::to_string(playersCount));
}

void GameTypeSelectScreen::PlusUpPlayersCount() {
    // At the maximum the count stays put; it does not wrap round to the minimum.
    playersCount = std::min(playersCount + 1, maxPlayers);
    ShowPlayersCount();
}

void GameTypeSelectScreen::MinusUpPlayersCount() {
    playersCount = std::max(playersCount - 1, minPlayers);
    ShowPlayersCount();
}

void GameTypeSelectScreen::LockPasswordWhilePublic() {
    if (InputField* password = passwordInput.Get())
        password->SetInteractable(!isPublicRoom);
}

void GameTypeSelectScreen::OnPublicToggleChanged(bool on) {
    isPublicRoom = on;
    if (InputField* password = passwordInput.Get()) {
        // Going public discards the typed password, so a later switch back to private starts with
        // an empty field.
        if (on)
            password->SetText("");
    }
    LockPasswordWhilePublic();
}

void GameTypeSelectScreen::OnOfficialToggleChanged(bool on) {
    isOfficialRoom = on;
}

// ------------------------------------------------------------------ maps

std::vector<const Map*> GameTypeSelectScreen::GetMapsForCurrentMode() const {
    const GameMode mode = *MultiplayerController::gameType;
    const DataModel* catalogue = (*DataModel::instance).Get();
    // A mode without a map flag, PlantBomb and a missing catalogue all lead to an empty list.
    // RebuildMapList then shows no buttons and leaves selectedMapID as it was.
    if (Map::FlagFor(mode) == nullptr || mode == GameMode::PlantBomb || catalogue == nullptr) {
        Debug::LogWarning("No maps found for the selected game mode. Returning an empty array.");
        return {};
    }
    return catalogue->GetMapsForMode(mode);
}

bool GameTypeSelectScreen::CompareMapsFavoriteFirst(const Map& a, const Map& b) const {
    // True only when a is a favourite and b is not. Two favourites, or two others, count as equal,
    // which keeps this a valid ordering for the sort.
    return favoriteMaps.count(a.name) != 0 && favoriteMaps.count(b.name) == 0;
}

void GameTypeSelectScreen::RebuildMapList() {
    for (const Handle<MapItemButton>& handle : mapButtons) {
        if (MapItemButton* button = handle.Get()) {
            // Destroy is deferred, so the old button may live a little longer; without its
            // listeners a click on it does nothing.
            if (Button* click = button->gameObject().GetComponent<Button>())
                click->onClick.RemoveAllListeners();
            Object::Destroy(&button->gameObject());
        }
    }
    mapButtons.clear();

    std::vector<const Map*> maps = GetMapsForCurrentMode();
    // The stable sort keeps catalogue order within each group: A, B, C, D with B and D as
    // favourites becomes B, D, A, C.
    std::stable_sort(maps.begin(), maps.end(), [this](const Map* a, const Map* b) {
        return CompareMapsFavoriteFirst(*a, *b);
    });
    const GameObject* buttonTemplate = mapItemButtonTemplate.Get();
    Transform* container = mapsContainer.Get();
    MultiplayerController* controller = Controller();
    // The old buttons are already gone at this point, so a missing template, container or
    // controller leaves the list empty.
    if (buttonTemplate == nullptr || container == nullptr || controller == nullptr)
        return;
    bool selectedFound = false;
    for (const Map* map : maps) {
        GameObject& copy = Object::Instantiate(*buttonTemplate, container, false);
        copy.SetActive(true);
        MapItemButton* button = copy.GetComponent<MapItemButton>();
        if (button == nullptr) {
            Object::Destroy(&copy);
            continue;
        }
        button->SetIcon(map->icon);
        button->SetMapName(map->name);
        mapButtons.emplace_back(button);
        // Set before subscribing, so showing the stored state cannot reach OnMapFavoriteChanged,
        // which would save and rebuild in the middle of this loop.
        button->SetFavorite(favoriteMaps.count(map->name) != 0);
        button->OnFavoriteChanged.Subscribe(
            *this, [this](MapItemButton& changed) { OnMapFavoriteChanged(changed); });
        const MapID id = map->mapID;
        if (Button* click = copy.GetComponent<Button>()) {
            // The click handler holds a handle, not a pointer, so it finds nothing if the button
            // has been destroyed. The map id is captured by value because it differs for each
            // pass.
            Handle<MapItemButton> self(button);
            click->onClick.AddListener(*this, [this, self, id] {
                if (MapItemButton* b = self.Get())
                    SelectMap(*b, id);
            });
        }
        // A map chosen earlier stays chosen if the current mode offers it too. Otherwise the first
        // map in sorted order takes over, which is a favourite when the mode has one.
        const bool selected = id == controller->selectedMapID;
        button->SetSelected(selected);
        selectedFound = selectedFound || selected;
    }
    if (!selectedFound && !maps.empty()) {
        if (MapItemButton* first = mapButtons.front().Get())
            first->SetSelected(true);
        controller->selectedMapID = maps.front()->mapID;
    }
}

void GameTypeSelectScreen::SelectMap(MapItemButton& clicked, MapID map) {
    // Clears every button first, so exactly the clicked one ends up marked, even if it was marked
    // before.
    for (const Handle<MapItemButton>& handle : mapButtons) {
        if (MapItemButton* button = handle.Get())
            button->SetSelected(false);
    }
    clicked.SetSelected(true);
    if (MultiplayerController* controller = Controller())
        controller->selectedMapID = map;
}

void GameTypeSelectScreen::FilterMapButtons(const std::string& text) {
    // Both sides are lowered, so "AN" finds "Canyon" anywhere in the name. An empty search is
    // found at position 0 of each name and shows all buttons.
    const std::string wanted = Format::ToLowerInvariant(text);
    for (const Handle<MapItemButton>& handle : mapButtons) {
        if (MapItemButton* button = handle.Get()) {
            const bool shown =
                Format::ToLowerInvariant(button->MapName()).find(wanted) != std::string::npos;
            // Filtering only hides buttons; the selected map stays selected even when its button
            // is out of sight.
            button->gameObject().SetActive(shown);
        }
    }
}

// ------------------------------------------------------------------ favourites

void GameTypeSelectScreen::OnMapFavoriteChanged(MapItemButton& button) {
    // The button already carries its new state when the event arrives, so the set just follows it.
    if (button.IsFavorite())
        favoriteMaps.insert(button.MapName());
    else
        favoriteMaps.erase(button.MapName());
    SaveFavoriteMaps();
    // Moves the map into or out of the leading group. This also destroys the button passed in, so
    // it should not be used after this call.
    RebuildMapList();
}

void GameTypeSelectScreen::LoadFavoriteMaps() {
    favoriteMaps.clear();
    const std::string stored = PlayerPrefs::GetString(FavoriteMapsKey, "");
    if (stored.empty())
        return;
    for (std::string& piece : SplitBars(stored))
        favoriteMaps.insert(std::move(piece));
}

void GameTypeSelectScreen::SaveFavoriteMaps() {
    PlayerPrefs::SetString(FavoriteMapsKey,
                           JoinBars(favoriteMaps, [](const std::string& name) { return name; }));
    PlayerPrefs::Save();
}

void GameTypeSelectScreen::LoadFavoriteModes() {
    favoriteModes.clear();
    const std::string stored = PlayerPrefs::GetString(FavoriteModesKey, "");
    if (stored.empty())
        return;
    for (const std::string& piece : SplitBars(stored)) {
        // Names that match no mode are skipped, and the next save writes the set without them.
        if (auto mode = GameModeFromName(piece))
            favoriteModes.insert(*mode);
    }
}

void GameTypeSelectScreen::SaveFavoriteModes() {
    PlayerPrefs::SetString(FavoriteModesKey, JoinBars(favoriteModes, [](GameMode mode) {
                               return std::string(GameModeName(mode));
                           }));
    PlayerPrefs::Save();
}

void GameTypeSelectScreen::ToggleFavoriteMode(GameMode mode) {
    // erase returns how many entries it removed; 0 means the mode was not a favourite yet, so it
    // is added.
    if (favoriteModes.erase(mode) == 0)
        favoriteModes.insert(mode);
    SaveFavoriteModes();
}

bool GameTypeSelectScreen::IsFavoriteMode(GameMode mode) const {
    return favoriteModes.count(mode) != 0;
}

// ------------------------------------------------------------------ creating the room

void GameTypeSelectScreen::CreateGameBtnClick() {
    ScreenManager* screens = (*ScreenManager::instance).Get();
    // Switched on before the request, so a failure reported during CreateRoom can still switch it
    // off.
    if (screens != nullptr)
        screens->SetLoadingIndicator(true);
    std::string title = gameTitleInput ? gameTitleInput->text() : std::string();
    if (title.empty())
        title = "Game" + std::to_string(Random::Range(1, 9999));
    // Applies to typed titles too, and limits the length in UTF-16 units, not in bytes.
    title = Format::Utf16Truncate(title, kMaxTitleLength);
    const std::string password = passwordInput ? passwordInput->text() : std::string();
    MultiplayerController* controller = Controller();
    // The controller refuses these with a log line and no failure event: the
    // indicator would stay on for good.
    const bool refused = controller == nullptr || ServerGate::IsMaintenance() ||
                         ServerGate::IsBanned() ||
                         controller->connectionMode == ConnectionMode::Offline;
    // A room with a password stays in the list, where its lock shows; only a
    // private room without one is left to joins by name.
    const bool listed = isPublicRoom || !Format::Trim(password).empty();
    // Called even when a refusal is expected, so that the controller still logs the reason. A
    // private room with password "x" is passed as listed; one with only blanks as password is not.
    if (controller != nullptr)
        controller->CreateRoom(title, playersCount, password, listed, isOfficialRoom);
    if (refused && screens != nullptr)
        screens->SetLoadingIndicator(false);
}

void GameTypeSelectScreen::OnCreateRoomFailed() {
    // The way out for requests that fail after being accepted; expected refusals are handled in
    // CreateGameBtnClick itself.
    menu_ui::SetLoadingIndicator(false);
}

}  // namespace sk

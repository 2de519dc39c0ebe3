/*
 * Lists the player's saved maps and opens or deletes one. The titles are read from storage into a
 * list, and the rows are rebuilt from it on each refresh or change of the search text. Loading a
 * save puts its map and contents where the room controller and game config hold them, then asks
 * for a public room; a refusal takes the contents back. The storage calls are coroutines, so each
 * checks that the screen still exists before it touches any member after a wait.
 */
#include "menus/savedmaps/LoadSavedGameScreen.h"

#include <algorithm>

#include "core/catalogue/MapID.h"
#include "core/utils/GeneralUtils.h"
#include "match/rooms/GameConfigData.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "menus/gametype/GameModeSelectionMenu.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "sandbox/saving/GameSavingManager.h"

namespace sk {

namespace {

MultiplayerController* Controller() {
    return (*MultiplayerController::instance).Get();
}

}  // namespace

void LoadSavedGameScreen::DeclareMessages(MessageTable& t) {
    t.Add("OnBackButtonClick", &LoadSavedGameScreen::OnBackButtonClick);
}

void LoadSavedGameScreen::Start() {
    // A second run would add the search listener and the room subscription again, so each event
    // would be handled twice.
    if (started_)
        return;
    started_ = true;
    // This is a single callback, not a list, so assigning it replaces any earlier one. It holds a
    // handle because the menu may outlive this screen.
    if (GameModeSelectionMenu* menu = gameModeSelectionMenu.Get())
        menu->OnGameModeSelected = [self = Handle<LoadSavedGameScreen>(this)](GameMode mode) {
            if (self)
                self->OnGameModeChosen(mode);
        };
    if (InputField* search = searchInput.Get())
        search->onValueChanged.AddListener(
            *this, [this](const std::string& text) { OnSearchChanged(text); });
    // A room the service refuses ends the load: the indicator goes.
    if (MultiplayerController* controller = Controller()) {
        // Kept so that OnDestroy unsubscribes from this very controller, even if the current
        // instance has changed by then.
        subscribedController_ = controller;
        controller->CreateRoomFailed.Subscribe(*this, [this] { OnCreateRoomFailed(); });
    }
    RefreshSavesListAsync(std::string());
}

void LoadSavedGameScreen::OnCreateRoomFailed() {
    menu_ui::SetLoadingIndicator(false);
    // A refusal for a room this screen did not ask for hides the indicator but leaves the saved
    // game in the config alone.
    if (!roomAsked_)
        return;
    // The map waits for its own room: the next room joined must not get its props.
    roomAsked_ = false;
    if (GameConfigData* config = GameConfigData::Current())
        config->savedGame = SavedGameInfo{};
}

void LoadSavedGameScreen::OnDestroy() {
    if (MultiplayerController* controller = subscribedController_.Get())
        controller->CreateRoomFailed.UnsubscribeAll(*this);
}

// The filter is taken by value because the coroutine uses it after the wait, when a caller's
// string could be gone.
Task<> LoadSavedGameScreen::RefreshSavesListAsync(std::string filter) {
    Handle<LoadSavedGameScreen> self(this);
    menu_ui::SetLoadingIndicator(true);
    std::vector<std::string> read = co_await GameSavingManager::GetSavedGamesListAsync();
    if (!self)
        co_return;
    titles = std::move(read);
    CreateListOfSavedGames(filter);
    menu_ui::SetLoadingIndicator(false);
}

// Matches any part of the title regardless of case: "cast" finds "Old Castle".
bool LoadSavedGameScreen::TitleMatchesFilter(std::string_view title, std::string_view filter) {
    return Format::ToLowerInvariant(title).find(Format::ToLowerInvariant(filter)) !=
           std::string::npos;
}

void LoadSavedGameScreen::CreateListOfSavedGames(std::string_view filter) {
    for (const Handle<GameObject>& row : rows) {
        GameObject* object = row.Get();
        if (object == nullptr)
            continue;
        // Listeners are removed before the row is destroyed, so a row on its way out cannot call
        // this screen. Passing true includes the buttons of inactive children.
        for (Button* button : object->GetComponentsInChildren<Button>(true))
            button->onClick.RemoveAllListeners();
        Object::Destroy(object);
    }
    rows.clear();
    RectTransform* parent = container.Get();
    // Also clears children that were never recorded in rows, such as samples left in the scene.
    if (parent != nullptr)
        GeneralUtils::DestroyChildren(*parent);
    const GameObject* templateRow = rowTemplate.Get();
    if (parent == nullptr || templateRow == nullptr)
        return;
    for (const std::string& title : titles) {
        if (!filter.empty() && !TitleMatchesFilter(title, filter))
            continue;
        GameObject& row = Object::Instantiate(*templateRow, parent, false);
        row.SetActive(true);
        row.transform().SetLocalScale(Vector3::one);
        Transform& transform = row.transform();
        // The template's layout is fixed by position: child 0 carries the title, child 1 the
        // delete button, and the button on the row itself loads the save. A missing part is
        // skipped.
        if (transform.childCount() > 0) {
            if (Text* label = transform.GetChild(0)->GetComponent<Text>())
                label->SetText(title);
        }
        if (transform.childCount() > 1) {
            // The title is captured by copy, since the titles list is replaced on the next refresh
            // while the row is still there.
            if (Button* remove = transform.GetChild(1)->GetComponent<Button>())
                remove->onClick.AddListener(*this, [this, title] { OnDeleteSaveClick(title); });
        }
        if (Button* load = row.GetComponent<Button>())
            load->onClick.AddListener(*this, [this, title] { OnLoadSaveClick(title); });
        rows.emplace_back(&row);
    }
}

void LoadSavedGameScreen::OnSearchChanged(const std::string& text) {
    // Filters the titles already in memory, so typing does not read the storage again.
    CreateListOfSavedGames(text);
}

void LoadSavedGameScreen::OnGameModeChosen(GameMode mode) {
    *MultiplayerController::gameType = mode;
}

std::string LoadSavedGameScreen::SearchText() const {
    const InputField* search = searchInput.Get();
    return search != nullptr ? search->text() : std::string();
}

void LoadSavedGameScreen::Tell(std::string_view text) {
    menu_ui::SetText(messageLabel, text);
    menu_ui::SetActive(messageLabel, true);
}

// The title is a copy because the refresh at the end destroys the row whose listener supplied it.
Task<> LoadSavedGameScreen::OnDeleteSaveClick(std::string title) {
    Handle<LoadSavedGameScreen> self(this);
    menu_ui::SetLoadingIndicator(true);
    CloudStatus removed = co_await GameSavingManager::RemoveGameAsync(title);
    if (!self)
        co_return;
    if (!removed) {
        Debug::LogError("Deleting the saved map '" + title +
                        "' failed: " + removed.error().message);
        menu_ui::SetLoadingIndicator(false);
        Tell(kDeleteFailedText);
        co_return;
    }
    // Uses the search text as it is now, so the list stays filtered after the deletion. The
    // refresh also hides the indicator.
    co_await RefreshSavesListAsync(SearchText());
}

Task<> LoadSavedGameScreen::OnLoadSaveClick(std::string title) {
    Handle<LoadSavedGameScreen> self(this);
    menu_ui::SetLoadingIndicator(true);
    GameSavingManager::MapRead read = co_await GameSavingManager::ReadSavedGameAsync(title);
    if (!self)
        co_return;
    const SavedGameInfo& info = read.info;
    Debug::Log("sceneName = " + info.sceneName);
    std::optional<MapID> map;
    // The position in kMapIDNames becomes the MapID, so a match at index 2 gives the value 2; the
    // table has to keep the order of the enum. An empty scene name skips the loop and leaves the
    // map unset.
    for (std::size_t i = 0; i < kMapIDNames.size() && !info.sceneName.empty(); ++i) {
        if (Format::ToLowerInvariant(kMapIDNames[i]) == Format::ToLowerInvariant(info.sceneName))
            map = static_cast<MapID>(i);
    }
    const char* failure = nullptr;
    // A failed or partial read is reported first, because its scene name says nothing reliable
    // about the map.
    if (!read.found || !read.complete)
        failure = kLoadFailedText;
    else if (!map)
        failure = kNoSceneText;
    MultiplayerController* controller = Controller();
    if (failure == nullptr && controller == nullptr)
        failure = kLoadFailedText;
    if (failure != nullptr) {
        Debug::LogError("Loading the saved map '" + title + "' failed: " + failure);
        menu_ui::SetLoadingIndicator(false);
        Tell(failure);
        co_return;
    }
    // Everything the room needs is stored before it is requested. roomAsked_ is set beforehand
    // too, so that even a refusal raised during the call clears the saved game. The indicator
    // stays on, as the load goes on until a room is joined or refused.
    controller->selectedMapID = *map;
    GameConfigData::Ensure().savedGame = info;
    roomAsked_ = true;
    controller->CreatePublicRoom(title.substr(0, kMaxRoomNameBytes), kRoomPlayers);
}

}  // namespace sk

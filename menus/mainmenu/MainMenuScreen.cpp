/*
 * Runs the home screen of the menu. Start fills in the name, the background and the ban notice
 * from what is known locally, then launches a coroutine that fetches the cloud data and redraws
 * the name when it ends. Showing the screen also leaves any room, and the play buttons set the
 * offline flag and game mode that the next screens start from. Managers are looked up through
 * their instance handles at each use, because the menu has to cope with one that is absent.
 */
#include "menus/mainmenu/MainMenuScreen.h"

#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/screens/ScreenManager.h"
#include "core/session/CloudNicknameSync.h"
#include "core/session/GameSession.h"
#include "core/session/PlayerDataManager.h"
#include "core/session/StorageController.h"
#include "core/shop/CloudLoadoutSave.h"
#include "core/shop/CloudShopSave.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "platform/base/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// Null when no controller is alive, so callers test the result before using it.
MultiplayerController* Controller() {
    return (*MultiplayerController::instance).Get();
}

// Components of libraries that come later, reached by message so that the
// menu works without them.
void SendTo(const char* objectName, const char* method) {
    if (GameObject* target = GameObject::Find(objectName))
        target->SendMessage(method);
}

}  // namespace

// The strings are the keys by which a message finds its handler, so they have to stay as they are
// even if a method is renamed.
void MainMenuScreen::DeclareMessages(MessageTable& t) {
    t.Add("OnMultiplayerBtnClick", &MainMenuScreen::OnMultiplayerBtnClick);
    t.Add("OnOfflineBtnClick", &MainMenuScreen::OnOfflineBtnClick);
    t.Add("OnShopBtnClick", &MainMenuScreen::OnShopBtnClick);
    t.Add("OnGoToProfileInformationBtnClick", &MainMenuScreen::OnGoToProfileInformationBtnClick);
    t.Add("OnGoToFriendsScreenBtnClick", &MainMenuScreen::OnGoToFriendsScreenBtnClick);
    t.Add("OnRateAppBtn", &MainMenuScreen::OnRateAppBtn);
    t.Add("OnTelegrammBtn", &MainMenuScreen::OnTelegrammBtn);
    t.Add("OnYouTubeBtn", &MainMenuScreen::OnYouTubeBtn);
    t.Add("OnDiscordBtn", &MainMenuScreen::OnDiscordBtn);
    t.Add("OnSettingsBtnClick", &MainMenuScreen::OnSettingsBtnClick);
}

// ------------------------------------------------------------------ lifecycle

void MainMenuScreen::Awake() {
    BaseScreen::Awake();
    if (Button* button = changeBackgroundButton.Get())
        button->onClick.AddListener(*this, [this] { CycleBackground(); });
    // The text passed by the event is ignored; the handler reads the field itself, so it can also
    // be called without an argument.
    if (InputField* field = playerNameInput.Get())
        field->onEndEdit.AddListener(*this, [this](const std::string&) { OnEndNameInputEdit(); });
}

void MainMenuScreen::Start() {
    menu_ui::SetText(gameVersionLabel, Application::version());
    menu_ui::MoveMainCameraTo(CameraPosForThisScreen);
    ShowPlayerName();
    // Runs before the subscription below, so a failure raised at once by the disconnect inside it
    // does not reach this screen.
    OnShow();
    if (MultiplayerController* controller = Controller()) {
        controller->ConnectionFailed.Subscribe(*this, [this] { OnConnectionFail(); });
        // Remembered so that OnDestroy unsubscribes only when a subscription was really made;
        // without a controller at this point the screen stays unsubscribed.
        subscribed_ = true;
    }
    // Loading comes first because it brings the index into range, and ShowSelectedBackground uses
    // the index without checking it.
    LoadBackgroundIndex();
    ShowSelectedBackground();
    const GameSession* session = GameSession::GetInstance();
    // A missing session counts as not banned. The panel is switched in both branches, so its state
    // in the scene does not matter.
    if (session != nullptr && session->isBanned) {
        menu_ui::SetActive(bannedPanel, true);
        menu_ui::SetText(bannedText, kBannedText);
    } else {
        menu_ui::SetActive(bannedPanel, false);
    }
    (void)LoadUserDataInBackgroundAsync();
}

void MainMenuScreen::OnDestroy() {
    // The controller is looked up again because it may have gone before this screen does.
    if (MultiplayerController* controller = Controller(); controller != nullptr && subscribed_)
        controller->ConnectionFailed.UnsubscribeAll(*this);
}

void MainMenuScreen::OnShow() {
    BaseScreen::OnShow();
    SendTo("ShopController", "SpawnMenuPlayer");
    menu_ui::MoveMainCameraTo(CameraPosForThisScreen);
    menu_ui::SetActive(threeDTitle, true);
    if (MultiplayerController* controller = Controller())
        controller->LeaveAndDisconnect();
    // With no clip set, no message is sent and the current music is left alone.
    if (mainMenuMusic) {
        if (GameObject* music = GameObject::Find("ModeMusicController"))
            music->SendMessage("PlayIfDifferent", mainMenuMusic);
    }
}

// Undoes the camera move and the title of OnShow; the room connection is not touched here.
void MainMenuScreen::OnHide() {
    BaseScreen::OnHide();
    menu_ui::DetachMainCamera();
    menu_ui::SetActive(threeDTitle, false);
}

// ------------------------------------------------------------------ the name

void MainMenuScreen::ShowPlayerName() {
    // Draws the name in one of two ways. With a badge that yields a tag, the placeholder shows tag
    // and name and the input field is emptied; otherwise the field holds the plain name and the
    // placeholder is hidden. Without a storage controller the widgets stay as they were.
    StorageController* storage = (*StorageController::instance).Get();
    if (storage == nullptr)
        return;
    const std::string name = Format::Utf16Truncate(storage->GetPlayerName(), MaxNameLength);
    const GameSession* session = GameSession::GetInstance();
    if (session != nullptr && !session->badge.empty()) {
        // A badge can be set and still give an empty tag; the plain form below is used then.
        const std::string tag = BadgeManager::GetBadgeTag(session->badge);
        if (Text* placeholder = playerNamePlaceHolder.Get();
            placeholder != nullptr && !tag.empty()) {
            placeholder->gameObject().SetActive(true);
            // The player's name is neutralised so that markup typed into it cannot break out of
            // the white colour tag; the badge tag goes in unchanged because its markup is meant to
            // work.
            placeholder->SetText(tag + "<color=#ffffff>" + menu_ui::NeutraliseRichText(name) +
                                 "</color>");
            // An input field shows its placeholder only while it is empty. Setting the text
            // without notifying keeps this redraw from being taken for typing by the player.
            if (InputField* field = playerNameInput.Get())
                field->SetTextWithoutNotify("");
            return;
        }
    }
    if (InputField* field = playerNameInput.Get())
        field->SetTextWithoutNotify(name);
    menu_ui::SetActive(playerNamePlaceHolder, false);
}

void MainMenuScreen::OnEndNameInputEdit() {
    const InputField* field = playerNameInput.Get();
    // An empty field keeps the stored name. This matters with a badge, where the field is empty
    // from the start and merely leaving it must not erase the name.
    if (field != nullptr && !field->text().empty()) {
        const std::string name = Format::Utf16Truncate(field->text(), MaxNameLength);
        if (StorageController* storage = (*StorageController::instance).Get())
            storage->SetPlayerName(name);
        // Only a signed-in player has a cloud nickname to update; otherwise the name is stored
        // through the storage controller alone.
        if (const GameSession* session = GameSession::GetInstance();
            session != nullptr && !session->userId.empty())
            CloudNicknameSync::UpdateNickname(name);
    }
    // Redraws in every case, which brings back the old name after an empty edit and shows the cut
    // form after a long one.
    ShowPlayerName();
}

// ------------------------------------------------------------------ backgrounds

void MainMenuScreen::LoadBackgroundIndex() {
    backgroundIndex = PlayerPrefs::GetInt(kSelectedBackgroundMap, 0);
    // The saved index may come from a longer list: a stored 4 with three backgrounds becomes 0.
    // With an empty list the index is also 0, so users of it must still test for emptiness.
    if (backgroundIndex < 0 || backgroundIndex >= static_cast<int>(backgroundMaps.size()))
        backgroundIndex = 0;
}

void MainMenuScreen::SaveBackgroundIndex() {
    PlayerPrefs::SetInt(kSelectedBackgroundMap, backgroundIndex);
    PlayerPrefs::Save();
}

void MainMenuScreen::ShowSelectedBackground() {
    if (backgroundMaps.empty())
        return;
    // Hides them all first, since the scene may have several switched on.
    for (const Handle<GameObject>& map : backgroundMaps)
        menu_ui::SetActive(map, false);
    menu_ui::SetActive(backgroundMaps[static_cast<std::size_t>(backgroundIndex)], true);
}

void MainMenuScreen::CycleBackground() {
    if (backgroundMaps.empty())
        return;
    const int count = static_cast<int>(backgroundMaps.size());
    // The index is a public field and may have changed since it was loaded, so it is checked again
    // before use.
    if (backgroundIndex < 0 || backgroundIndex >= count)
        backgroundIndex = 0;
    menu_ui::SetActive(backgroundMaps[static_cast<std::size_t>(backgroundIndex)], false);
    // Wraps round at the end: with three backgrounds the index goes 0, 1, 2 and back to 0.
    backgroundIndex = (backgroundIndex + 1) % count;
    menu_ui::SetActive(backgroundMaps[static_cast<std::size_t>(backgroundIndex)], true);
    SaveBackgroundIndex();
}

// ------------------------------------------------------------------ cloud sync

Task<> MainMenuScreen::LoadUserDataInBackgroundAsync() {
    // Without a signed-in user there is nothing to fetch, and cloudSyncDone_ stays false.
    const GameSession* session = GameSession::GetInstance();
    if (session == nullptr || session->userId.empty())
        co_return;
    // The coroutine can outlast the screen, so after the waits the screen is reached through this
    // handle and not through this.
    Handle<MainMenuScreen> self(this);
    float waited = 0.0f;
    // Checks once per frame until all three managers exist. Frame times are added up, so at 60
    // frames a second the 4 second limit is reached after about 240 frames; the sync is then given
    // up for this start.
    while ((*LocalStore::instance).Get() == nullptr ||
           PlayerDataManager::GetInstance() == nullptr || (*DataModel::instance).Get() == nullptr) {
        waited += Time::deltaTime();
        if (waited >= kManagersWait) {
            Debug::LogError("[MainMenuScreen] Время ожидания критических менеджеров истекло!");
            co_return;
        }
        co_await NextFrame{};
    }
    if (LocalStore* store = (*LocalStore::instance).Get())
        store->SyncWithCloudOnLogin();
    // The shop and loadout saves are not part of the wait above, so either may be absent and is
    // then skipped. The loads run one after another, each starting when the previous one has
    // ended.
    if (CloudShopSave* shop = (*CloudShopSave::instance).Get())
        co_await shop->LoadShop();
    if (CloudLoadoutSave* loadout = (*CloudLoadoutSave::instance).Get())
        co_await loadout->LoadLoadout();
    co_await CloudNicknameSync::LoadNickname();
    co_await BadgeManager::LoadBadgeStatic();
    // The menu may have gone meanwhile (a match started, a sign-out).
    if (MainMenuScreen* screen = self.Get()) {
        // The nickname and badge loads may have changed what the name line should show, so it is
        // drawn again.
        screen->ShowPlayerName();
        screen->cloudSyncDone_ = true;
    }
    Debug::Log("[MainMenuScreen] Все облачные данные игрока успешно синхронизированы в фоне!");
}

void MainMenuScreen::OnConnectionFail() {
    menu_ui::SetLoadingIndicator(false);
}

// ------------------------------------------------------------------ buttons

void MainMenuScreen::OnMultiplayerBtnClick() {
    // Set explicitly because an earlier visit to offline play leaves the flag on.
    world().Service<RoomClient>().SetOfflineMode(false);
    *MultiplayerController::gameType = GameMode::TeamFight;
    // Picks a map that goes with the mode just set, so a map chosen earlier for another mode is
    // not carried over.
    if (MultiplayerController* controller = Controller()) {
        if (const DataModel* catalogue = (*DataModel::instance).Get())
            controller->selectedMapID = catalogue->GetDefaultMapForMode(GameMode::TeamFight);
    }
    menu_ui::OpenScreen(&ScreenManager::gameConnectionScreen);
}

void MainMenuScreen::OnOfflineBtnClick() {
    // The flag and the mode are set before the screen opens, so it finds them already in place
    // when it is shown.
    world().Service<RoomClient>().SetOfflineMode(true);
    *MultiplayerController::gameType = GameMode::FreeMode;
    menu_ui::OpenScreen(&ScreenManager::gameTypeSelectScreen);
}

void MainMenuScreen::OnShopBtnClick() {
    menu_ui::OpenScreen(&ScreenManager::shopScreen);
}

void MainMenuScreen::OnGoToProfileInformationBtnClick() {
    menu_ui::OpenScreen(&ScreenManager::ProfileInformationScreen);
}

void MainMenuScreen::OnGoToFriendsScreenBtnClick() {
    menu_ui::OpenScreen(&ScreenManager::FriendsScreen);
}

void MainMenuScreen::OnSettingsBtnClick() {
    menu_ui::OpenScreen(&ScreenManager::GameSettingsScreen);
}

void MainMenuScreen::OnRateAppBtn() {
    // Every platform other than iPhone gets the Android store page.
    const bool iphone = Application::platform() == PlatformKind::IPhone;
    Application::OpenURL(iphone ? iosStoreUrl : androidStoreUrl);
}

void MainMenuScreen::OnTelegrammBtn() {
    Application::OpenURL(telegramUrl);
}

void MainMenuScreen::OnYouTubeBtn() {
    Application::OpenURL(youTubeUrl);
}

void MainMenuScreen::OnDiscordBtn() {
    Application::OpenURL(discordUrl);
}

}  // namespace sk

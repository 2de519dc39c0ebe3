#pragma once

#include <string>
#include <vector>

#include "core/screens/BaseScreen.h"
#include "platform/engine/Future.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sk {

// The home screen of the menu scene: the player's name (with the badge),
// online and offline play, the shop, profile and friends, the background
// maps, the store page and the social links, and the banned notice. Every
// show drops the room connection, so each online visit starts afresh from
// the room list; its creation starts the background sync of the cloud data.
class MainMenuScreen : public BaseScreen {
public:
    static constexpr int MaxNameLength = 13;  // UTF-16 units
    static constexpr const char* kSelectedBackgroundMap = "SelectedBackgroundMap";
    static constexpr float kManagersWait = 4.0f;
    static constexpr const char* kBannedText = "Вы забанены\nВы забанены администрацией";

    // ---- set in the scene ----
    Handle<Transform> CameraPosForThisScreen;
    Handle<Text> playerNamePlaceHolder;
    Handle<InputField> playerNameInput;
    Handle<Text> gameVersionLabel;
    Handle<GameObject> threeDTitle;
    std::vector<Handle<GameObject>> backgroundMaps;
    Handle<Button> changeBackgroundButton;
    int backgroundIndex = 0;
    Handle<GameObject> bannedPanel;
    Handle<Text> bannedText;
    AudioClip mainMenuMusic;
    // Build settings: the store page per platform and the three social links.
    std::string androidStoreUrl;
    std::string iosStoreUrl;
    std::string telegramUrl;
    std::string youTubeUrl;
    std::string discordUrl;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

    // ---- buttons ----
    void OnMultiplayerBtnClick();
    void OnOfflineBtnClick();
    void OnShopBtnClick();
    void OnGoToProfileInformationBtnClick();
    void OnGoToFriendsScreenBtnClick();
    void OnEndNameInputEdit();
    void OnRateAppBtn();
    void OnTelegrammBtn();
    void OnYouTubeBtn();
    void OnDiscordBtn();
    // Opens the settings screen (the nickname and the graphics settings).
    void OnSettingsBtnClick();

    // ---- own operations ----
    void ShowPlayerName();
    void LoadBackgroundIndex();
    void SaveBackgroundIndex();
    void ShowSelectedBackground();
    void CycleBackground();
    Task<> LoadUserDataInBackgroundAsync();
    void OnConnectionFail();

    // Whether the background sync has run to its end (tests).
    bool cloudSyncDone() const { return cloudSyncDone_; }

private:
    bool subscribed_ = false;
    bool cloudSyncDone_ = false;
};

}  // namespace sk

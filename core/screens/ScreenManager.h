#pragma once

#include "core/screens/BaseScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The menu's screens: one shown at a time, opened on top of the current one
// and left back to the screen it came from. Lives in the menu scene only; the
// next menu scene's manager takes the place of a destroyed one.
class ScreenManager : public MonoBehaviour {
public:
    static constexpr const char* kMainMenuScene = "MainMenu";

    // The first live manager of the world.
    static WorldStatic<Handle<ScreenManager>> instance;

    Handle<BaseScreen> currentScreen;  // set on the template to the screen visible at start
    Handle<BaseScreen> mainMenuScreen;
    Handle<BaseScreen> arenaSetupScreen;
    Handle<BaseScreen> multiplayerConnectScreen;
    Handle<BaseScreen> bankScreen;
    Handle<BaseScreen> gameTypeSelectScreen;
    Handle<BaseScreen> gameConnectionScreen;
    Handle<BaseScreen> loadSavedGameScreen;
    Handle<BaseScreen> highscoresScreen;
    Handle<BaseScreen> ProfileInformationScreen;
    Handle<BaseScreen> shopScreen;
    Handle<BaseScreen> freeMoneyScreen;
    Handle<BaseScreen> gamblingScreen;
    Handle<BaseScreen> PromocodesScreen;
    Handle<BaseScreen> OfflineScreen;
    Handle<BaseScreen> GameSettingsScreen;
    Handle<BaseScreen> NewsScreen;
    Handle<BaseScreen> FriendsScreen;
    Handle<GameObject> loadingIndicator;
    Handle<GameObject> notEnoughMoneyPanel;

    void Awake() override;
    void OnDestroy() override;

    // Hides the current screen and shows `target` on top of it; the target
    // remembers the current one as its previous screen. Opening the screen
    // that is already current does nothing.
    void OpenScreen(BaseScreen* target);
    void OpenScreen(const Handle<BaseScreen>& target) { OpenScreen(target.Get()); }
    // Hides `screen` and shows its previous screen; nothing when it has none.
    void ReturnFromScreen(BaseScreen* screen);

    void SetLoadingIndicator(bool visible);
    void SetNotEnoughMoneyPanel(bool visible);
    bool IsMainMenuCurrent() const;
    static bool IsMainMenuSceneActive();
};

}  // namespace sk

/*
 * Builds the menu scene in one pass and returns its screen manager. A camera comes first, then the
 * template builders are registered, and after that the screens are instantiated by name under one
 * canvas and stored in the manager's fields. The caller's hook, the pop-ups and the loading
 * indicator follow in that order, which puts the indicator above what was added earlier. A second
 * canvas carries the loading window, and its LoadingScene is handed pointers to that window, its
 * texts and the menu canvas.
 */
#include "content/menus/MenuSceneContent.h"

#include "content/menus/MenuPanels.h"
#include "content/menus/MenuStyle.h"
#include "content/menus/MenuTemplates.h"
#include "content/menus/SettingsTemplate.h"
#include "core/screens/ScreenManager.h"
#include "core/services/InternetChecker.h"
#include "core/services/LoadingScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/media/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {

// Returns null when the template can't be instantiated, and also when the copy's root lacks a
// Screen component, though the copy then stays on the canvas.
template <class Screen>
Screen* Place(const char* name, Canvas& canvas, bool shown) {
    GameObject* object = Object::InstantiateTemplate(name);
    if (object == nullptr)
        return nullptr;
    object->transform().SetParent(&canvas.transform(), false);
    object->SetActive(shown);
    return object->GetComponent<Screen>();
}

}  // namespace

ScreenManager& MenuSceneContent::Build(const More& more) {
    // The menu's camera: the settings' camera sliders act on it, and the
    // screens move it to their poses.
    GameObject& eye = GameObject::Create("MenuCamera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(menu_style::kScreen);
    eye.transform().SetPosition(Vector3(0, 2, -10));

    // Registration has to come before the first Place, which finds templates by name; the
    // connection screen also looks up its row template while it is built.
    MenuTemplates::Register();
    MenuPanels::Register();
    SettingsTemplate::Register();
    ScreenManager& manager = GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    Canvas& canvas =
        WidgetFactory::ScreenCanvas(kCanvasName, Vector2(kReferenceWidth, kReferenceHeight), 0);

    manager.mainMenuScreen = Place<BaseScreen>(MenuTemplates::kMainMenu, canvas, true);
    manager.currentScreen = manager.mainMenuScreen;
    manager.gameConnectionScreen = Place<BaseScreen>(MenuTemplates::kConnection, canvas, false);
    manager.gameTypeSelectScreen = Place<BaseScreen>(MenuTemplates::kCreateRoom, canvas, false);
    manager.GameSettingsScreen = Place<BaseScreen>(SettingsTemplate::kName, canvas, false);
    // An empty std::function would throw if called, so the default argument has to skip this step.
    if (more)
        more(manager, canvas);
    // Pop-ups over the screens: the new-game banner and the rating prompt.
    Place<MonoBehaviour>(MenuPanels::kBanner, canvas, true);
    Place<MonoBehaviour>(MenuPanels::kReview, canvas, true);
    GameObject::Create("InternetChecker").AddComponent<InternetChecker>();

    Image& indicator =
        menu_style::Backdrop(canvas.transform(), "LoadingIndicator", menu_style::kCover);
    menu_style::Label(indicator.transform(), "Loading", "Loading...", Vector2(600, 60), 0, 0, 30);
    indicator.gameObject().SetActive(false);
    manager.loadingIndicator = &indicator.gameObject();

    // The loading window, shown until the catalogue is built.
    Canvas& loadingCanvas = Canvas::Create("LoadingCanvas");
    // A high order draws this canvas over the menu's, whatever the order of creation.
    loadingCanvas.SetSortingOrder(100);
    LoadingScene& loading = loadingCanvas.gameObject().AddComponent<LoadingScene>();
    Image& window =
        menu_style::Backdrop(loadingCanvas.transform(), "LoadingWindow", menu_style::kScreen);
    window.gameObject().SetActive(false);
    loading.myWindow = &window.gameObject();
    loading.persent =
        &menu_style::Label(window.transform(), "Percent", "0%", Vector2(300, 60), 0, -40, 28);
    loading.gameLoadingText = &menu_style::Label(window.transform(), "Loading", "Loading the game",
                                                 Vector2(600, 60), 0, 40, 30);
    loading.menuSceneCanvas = &canvas.gameObject();
    return manager;
}

}  // namespace sk

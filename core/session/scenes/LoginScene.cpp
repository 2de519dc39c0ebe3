/*
 * Assembles the sign-in scene in code. Build creates the account managers, runs the registered
 * parts, lays out the form, hands its widgets to the LoginView and finally attaches a
 * LoginController to that view. Parts therefore find the managers but not yet the form. The part
 * list is shared by the whole process, so parts have to be added before the build that needs them.
 */
#include "core/session/scenes/LoginScene.h"

#include <string>

#include "core/session/GameSession.h"
#include "core/session/LoginController.h"
#include "core/session/LoginView.h"
#include "core/session/PlayTimeTracker.h"
#include "core/session/PlayerDataManager.h"
#include "core/session/StorageController.h"
#include "core/session/scenes/MainMenuScene.h"
#include "core/session/scenes/ScenePartList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {

// Moves a widget only if its transform is a RectTransform; with any other kind the position is
// silently left alone.
template <class T>
void PlaceAt(T& widget, float x, float y) {
    if (auto* rect = dynamic_cast<RectTransform*>(&widget.transform()))
        rect->SetAnchoredPosition(Vector2(x, y));
}

// The list is created on first use, so AddPart works however early in start-up it is called.
ScenePartList& Parts() {
    static ScenePartList parts;
    return parts;
}

template <class T>
void AddManager(const char* name) {
    GameObject::Create(name).AddComponent<T>();
}

}  // namespace

void LoginScene::AddPart(std::string name, Part part) {
    Parts().Add(std::move(name), std::move(part));
}

void LoginScene::Build(World& world) {
    AddManager<GameSession>(GameSession::kObjectName);
    AddManager<PlayerDataManager>(PlayerDataManager::kObjectName);
    AddManager<StorageController>(StorageController::kObjectName);
    AddManager<PlayTimeTracker>("PlayTimeTracker");
    // Runs after the four managers exist, so a part may look them up, and before any form object
    // is created.
    Parts().RunAll(world);

    Canvas& canvas = Canvas::Create("LoginCanvas");
    Transform& root = canvas.transform();
    LoginView& view = canvas.gameObject().AddComponent<LoginView>();

    InputField& login =
        WidgetFactory::MakeInputField(root, "LoginInput", "Логин", Vector2(400, 50));
    // The form is stacked around x = 0: login at y = 160, password at 100, the remember row at 40,
    // the main buttons at -30 and the status line at -110.
    PlaceAt(login, 0, 160);
    InputField& password =
        WidgetFactory::MakeInputField(root, "PasswordInput", "Пароль", Vector2(400, 50));
    password.SetContentType(InputContentType::Password);
    PlaceAt(password, 0, 100);
    Button& showPassword =
        WidgetFactory::MakeButton(root, "TogglePasswordVisibility", "Показать", Vector2(120, 50));
    // Assuming widgets are centred on their position, the 400-wide password field ends at x = 200
    // and this 120-wide button starts at 210, leaving a gap of 10. Changing either width means
    // moving the button.
    PlaceAt(showPassword, 270, 100);
    Button& generate =
        WidgetFactory::MakeButton(root, "GeneratePassword", "Сгенерировать", Vector2(200, 50));
    PlaceAt(generate, 270, 40);
    Toggle& remember = WidgetFactory::MakeToggle(root, "RememberMe", Vector2(40, 40));
    PlaceAt(remember, -180, 40);
    WidgetFactory::Label(root, "RememberMeLabel", "Запомнить меня", Vector2(300, 40));
    Button& signIn = WidgetFactory::MakeButton(root, "LoginButton", "Войти", Vector2(190, 60));
    // The two 190-wide buttons at -105 and 105 cover -200 to -10 and 10 to 200, which lines them
    // up with the edges of the 400-wide fields.
    PlaceAt(signIn, -105, -30);
    Button& signUp =
        WidgetFactory::MakeButton(root, "RegisterButton", "Регистрация", Vector2(190, 60));
    PlaceAt(signUp, 105, -30);
    Text& status = WidgetFactory::Label(root, "StatusMessage", "", Vector2(800, 50));
    PlaceAt(status, 0, -110);
    Button& openHelp = WidgetFactory::MakeButton(root, "OpenInstructions", "?", Vector2(60, 60));
    PlaceAt(openHelp, 300, 250);

    Image& help = WidgetFactory::Panel(root, "InstructionsPanel", Vector2(700, 450));
    WidgetFactory::Label(help.transform(), "InstructionsText",
                         "Введите логин и пароль или зарегистрируйте новый аккаунт.",
                         Vector2(650, 300));
    Button& closeHelp =
        WidgetFactory::MakeButton(help.transform(), "CloseInstructions", "X", Vector2(60, 60));
    PlaceAt(closeHelp, 310, 190);
    // The panel starts hidden; the two help buttons connected below show and hide it.
    help.gameObject().SetActive(false);

    // Last, so it covers the form while shown.
    Image& overlay = WidgetFactory::Panel(root, "LoadingOverlay", Vector2(4000, 4000));
    Text& overlayText =
        WidgetFactory::Label(overlay.transform(), "LoadingText", "", Vector2(800, 60));
    overlay.gameObject().SetActive(false);

    // The view finds its widgets only through these fields, so a widget added to the form needs an
    // assignment here as well.
    view.loginInput = &login;
    view.passwordInput = &password;
    view.rememberMeToggle = &remember;
    view.loginButton = &signIn;
    view.registerButton = &signUp;
    view.generatePasswordButton = &generate;
    view.togglePasswordVisibilityButton = &showPassword;
    view.statusMessageText = &status;
    view.loadingOverlay = &overlay.gameObject();
    view.loadingOverlayText = &overlayText;
    view.instructionsPanel = &help.gameObject();
    view.openInstructionsButton = &openHelp;
    view.closeInstructionsButton = &closeHelp;
    // The lambdas capture this pointer by value, so they stay valid after Build returns but need
    // the view to be alive when they run.
    LoginView* form = &view;
    openHelp.onClick.AddListener(view, [form] { form->ToggleInstructions(true); });
    closeHelp.onClick.AddListener(view, [form] { form->ToggleInstructions(false); });

    GameObject& controllerObject = GameObject::Create("LoginController");
    // The view is handed over after AddComponent returns, with its widget fields already filled
    // in.
    controllerObject.AddComponent<LoginController>().view = &view;
}

void LoginScene::Register() {
    // The checks let Register be called again without harm, and they keep a builder that was
    // registered earlier under the same name.
    if (!SceneSystem::HasRegisteredBuilder(kName))
        SceneSystem::RegisterBuilder(kName, &LoginScene::Build);
    if (!SceneSystem::HasRegisteredBuilder(MainMenuScene::kName))
        SceneSystem::RegisterBuilder(MainMenuScene::kName, &MainMenuScene::Build);
}

}  // namespace sk

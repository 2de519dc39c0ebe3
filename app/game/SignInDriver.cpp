/*
 * Signs a headless run in by polling the active scene after each frame and working the form's own
 * widgets. In the sign-in scene it echoes changed texts, waits for the form to be idle, submits
 * the account once, and reads a return to idle as failure. In the main menu it reports the
 * arrival. With exitOnMenu_ set, arrival ends the run with 0 and a failed attempt with 3;
 * otherwise the run goes on.
 */
#include "app/game/SignInDriver.h"

#include <fstream>

#include "core/session/GameSession.h"
#include "core/session/LoginController.h"
#include "core/session/LoginView.h"
#include "core/session/scenes/LoginScene.h"
#include "core/session/scenes/MainMenuScene.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"

namespace sk {

SignInDriver::SignInDriver(World& world, std::optional<Account> account, bool exitOnMenu,
                           Output output)
    : world_(world),
      account_(std::move(account)),
      exitOnMenu_(exitOnMenu),
      output_(std::move(output)) {}

void SignInDriver::Say(const std::string& line) {
    if (output_)
        output_(line);
}

// On failure `error` holds the reason; on success it is left untouched.
std::optional<std::string> SignInDriver::ReadPasswordFile(const std::filesystem::path& file,
                                                          std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the password file " + file.string();
        return std::nullopt;
    }
    // The two spare bytes leave room for a line ending, so 256 characters plus "\r\n" (258 bytes)
    // pass. The limit covers the whole file, not just its first line.
    if (size > kMaxPasswordBytes + 2) {
        error = "the password file is too long (its first line is the password)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = "cannot read the password file " + file.string();
        return std::nullopt;
    }
    // Binary mode keeps the '\r' of a Windows line ending, which would otherwise become part of
    // the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Still needed after the size check: 257 characters without a line ending get past that one.
    if (line.empty() || line.size() > kMaxPasswordBytes) {
        error = "the password file's first line must hold the password";
        return std::nullopt;
    }
    return line;
}

std::optional<int> SignInDriver::AfterFrame() {
    World::Scope scope(world_);
    const std::string& scene = world_.scenes().activeSceneName();
    if (scene == LoginScene::kName)
        return OnLoginScene();
    if (scene == MainMenuScene::kName)
        return OnMainMenu();
    return std::nullopt;
}

std::optional<int> SignInDriver::OnLoginScene() {
    // Lets a later arrival in the menu be reported again.
    menuNoted_ = false;
    LoginView* view = Object::FindObjectOfType<LoginView>(true);
    LoginController* controller = Object::FindObjectOfType<LoginController>(true);
    if (view == nullptr || controller == nullptr)
        return std::nullopt;
    const bool busy = view->loadingOverlay && view->loadingOverlay->activeSelf();
    if (busy && view->loadingOverlayText && view->loadingOverlayText->text() != lastOverlay_) {
        lastOverlay_ = view->loadingOverlayText->text();
        Say("sign-in: " + lastOverlay_);
    }
    // An empty text is remembered but not printed, so the same message is reported again if it
    // returns after being cleared.
    if (view->statusMessageText && view->statusMessageText->text() != lastStatus_) {
        lastStatus_ = view->statusMessageText->text();
        if (!lastStatus_.empty())
            Say("sign-in: message: " + lastStatus_);
    }
    // The overlay alone is not enough: the controller's start task must have finished too before
    // the form is filled in.
    const bool idle = !busy && controller->startTask().IsReady();
    if (!idle)
        return std::nullopt;
    if (submitted_) {
        // Back to idle in the sign-in scene: the attempt failed.
        submitted_ = false;
        Say("sign-in: failed");
        if (exitOnMenu_)
            return 3;
        return std::nullopt;
    }
    if (!account_) {
        if (!waitingNoted_)
            Say("sign-in: the form waits for the player");
        waitingNoted_ = true;
        return std::nullopt;
    }
    if (view->loginInput)
        view->loginInput->SetText(account_->user);
    if (view->passwordInput)
        view->passwordInput->SetText(account_->password);
    if (view->rememberMeToggle)
        view->rememberMeToggle->SetIsOn(account_->remember);
    // With no button the account is kept, so the next idle frame tries again.
    Button* button = account_->registering ? view->registerButton.Get() : view->loginButton.Get();
    if (button == nullptr)
        return std::nullopt;
    Say(std::string("sign-in: ") + (account_->registering ? "registering " : "signing in as ") +
        account_->user);
    // Marks the attempt as running, so the next idle frame in this scene counts as its failure.
    submitted_ = true;
    // Only once per run: a failure leaves the form to the player.
    account_.reset();
    button->onClick.Invoke();
    return std::nullopt;
}

std::optional<int> SignInDriver::OnMainMenu() {
    if (!menuNoted_) {
        menuNoted_ = true;
        // The attempt succeeded; left set, a later return to the sign-in scene would be reported
        // as a failure.
        submitted_ = false;
        const GameSession* session = GameSession::GetInstance();
        Say("main menu reached, signed in: " +
            std::string(session != nullptr && session->isLoggedIn ? "yes" : "no") +
            (session != nullptr ? ", player id " + session->userId : std::string()));
    }
    if (exitOnMenu_)
        return 0;
    return std::nullopt;
}

}  // namespace sk

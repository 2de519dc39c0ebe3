#pragma once

#include <string>

#include "platform/engine/WorldStatic.h"

#include "core/session/LoginView.h"
#include "platform/cloud/CloudError.h"
#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Runs the sign-in scene: starts the cloud services, signs a remembered
// account in by itself or waits for the form, makes the profile record of a
// new account, refuses banned accounts and loads the main menu.
class LoginController : public MonoBehaviour {
public:
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr const char* kRememberAccountKey = "remember_account";
    static constexpr const char* kLoginKey = "login";
    static constexpr int kGeneratedPasswordLength = 12;

    Handle<LoginView> view;

    void Start() override;

    void TogglePasswordVisibility();
    void FillGeneratedPassword();
    // At least one lower-case letter, upper-case letter, digit and symbol
    // (for lengths of 4 and more), from a cryptographic random source.
    static std::string GeneratePassword(int length);

    Task<> InitializeServicesAsync();
    Task<> OnLoginClicked();
    Task<> OnRegisterClicked();
    // After the account service has a signed-in player; its failures end in
    // FailLogin. Resolves true when the main menu is on its way.
    Task<bool> ProceedAuthentication();
    void FailLogin(const std::string& message);
    // The ban of the sign-in (the reason goes to the log only).
    void RefuseBannedAccount(const std::string& reason);
    // A line the next sign-in form shows as an error once the services have started (a
    // session the service ended during play, say).
    static void ShowAtNextStart(std::string message);
    void ForgetLogin();
    void ClearSessionData();

    // The start task (for tests and the game's driver).
    const Task<>& startTask() const { return startTask_; }

private:
    Task<> StartAsync();
    Task<> Authenticate(bool registering);
    void SetBusy(bool busy, const std::string& text);
    void ShowMessage(const std::string& text, bool isError);

    Task<> startTask_;
    static WorldStatic<std::string> pendingMessage_;
};

}  // namespace sk

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sk {

class World;

// Drives the sign-in form of a headless run: fills in the account given on
// the command line once the form is idle, presses sign-in (or registration)
// and reports each step, the form's messages and the arrival in the menu.
class SignInDriver {
public:
    struct Account {
        std::string user;
        std::string password;  // never printed
        bool registering = false;
        bool remember = false;
    };
    using Output = std::function<void(const std::string&)>;

    SignInDriver(World& world, std::optional<Account> account, bool exitOnMenu, Output output);

    // Runs after each frame; an exit code when the run should end.
    std::optional<int> AfterFrame();

    // The first line of the file, at most kMaxPasswordBytes; nullopt and a
    // reason when the file cannot be used.
    static constexpr std::size_t kMaxPasswordBytes = 256;
    static std::optional<std::string> ReadPasswordFile(const std::filesystem::path& file,
                                                       std::string& error);

private:
    std::optional<int> OnLoginScene();
    std::optional<int> OnMainMenu();
    void Say(const std::string& line);

    World& world_;
    std::optional<Account> account_;
    bool exitOnMenu_;
    Output output_;
    std::string lastOverlay_;
    std::string lastStatus_;
    bool submitted_ = false;
    bool waitingNoted_ = false;
    bool menuNoted_ = false;
};

}  // namespace sk

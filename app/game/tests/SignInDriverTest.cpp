/*
 * Runs the game headless to check signing in with an account given at the start, then checks the
 * password file reader and the command-line flags on their own. Each run has a fresh runner and
 * driver but shares the fixture's data folder, so an account registered or remembered by one run
 * is there for the next. That makes the order of the runs in the first test matter. The driver is
 * called after each frame, and tests judge a run by its exit code and the lines it printed.
 */
#include "app/game/SignInDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "app/game/GameOptions.h"
#include "app/game/GameRunner.h"
#include "core/session/scenes/LoginScene.h"
#include "core/session/scenes/MainMenuScene.h"
#include "platform/engine/Engine.h"

namespace sk {
namespace {

class SignInDriverTest : public ::testing::Test {
protected:
    SignInDriverTest() {
        std::random_device rd;
        folder_ =
            std::filesystem::temp_directory_path() / ("sk-signin-test-" + std::to_string(rd()));
        // The game's data sits one level below `folder_`, so removing `folder_` takes everything
        // with it.
        std::filesystem::create_directories(folder_ / "device");
        options_.headless = true;
        options_.dataFolder = folder_ / "device";
        // An upper bound: a run that never reaches the menu still ends after 3000 frames.
        options_.frames = 3000;
        options_.exitOnMenu = true;
    }
    ~SignInDriverTest() override {
        // With an error code, remove_all reports a failed removal instead of throwing, which in a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // One run of the game program; the lines it printed.
    int Run(std::optional<SignInDriver::Account> account, std::vector<std::string>& lines) {
        GameRunner runner(options_);
        // Builders for this world only, so other tests keep an empty first scene.
        runner.world().scenes().AddBuilder(LoginScene::kName, &LoginScene::Build);
        runner.world().scenes().AddBuilder(MainMenuScene::kName, &MainMenuScene::Build);
        auto say = [&](const std::string& l) { lines.push_back(l); };
        runner.SetOutput(say);
        // Declared after the runner, so it is destroyed first, while the world it was given still
        // exists. The hook below refers to it, so it must live until Run returns.
        SignInDriver driver(runner.world(), std::move(account), options_.exitOnMenu, say);
        runner.SetAfterFrame([&] { return driver.AfterFrame(); });
        std::atomic<bool> stop{false};
        return runner.Run(stop);
    }
    // Matches part of a line, so callers can leave out details that vary: "scene loaded: Login"
    // also finds "scene loaded: Login (frame 0)".
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        return std::ranges::any_of(
            lines, [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::filesystem::path folder_;
    GameOptions options_;
};

TEST_F(SignInDriverTest, RegistersRefusesAWrongPasswordAndSignsInARememberedAccount) {
    std::vector<std::string> first;
    // The two flags ask to register the account and to remember it. This run registers without
    // remembering, so the next one still has to give a password.
    ASSERT_EQ(Run(SignInDriver::Account{"tester", "Str0ng!Pass", true, false}, first), 0);
    EXPECT_TRUE(Has(first, "scene loaded: Login"));
    EXPECT_TRUE(Has(first, "sign-in: registering tester"));
    EXPECT_TRUE(Has(first, "scene loaded: MainMenu"));
    EXPECT_TRUE(Has(first, "main menu reached, signed in: yes"));
    EXPECT_FALSE(Has(first, "Str0ng!Pass"));

    std::vector<std::string> wrong;
    // A refused sign-in has its own exit code, 3, apart from the 1 of an unusable data folder.
    ASSERT_EQ(Run(SignInDriver::Account{"tester", "Wr0ng!Pass", false, false}, wrong), 3);
    EXPECT_TRUE(Has(wrong, "sign-in: message: Неверный логин или пароль"));
    EXPECT_FALSE(Has(wrong, "scene loaded: MainMenu"));

    std::vector<std::string> remembered;
    ASSERT_EQ(Run(SignInDriver::Account{"tester", "Str0ng!Pass", false, true}, remembered), 0);
    EXPECT_TRUE(Has(remembered, "sign-in: signing in as tester"));

    // The next start needs no account.
    std::vector<std::string> automatic;
    // Works only because the run before it asked to be remembered in the same data folder. The
    // last check shows that the driver did not sign in by itself.
    ASSERT_EQ(Run(std::nullopt, automatic), 0);
    EXPECT_TRUE(Has(automatic, "sign-in: Автоматический вход..."));
    EXPECT_TRUE(Has(automatic, "main menu reached, signed in: yes"));
    EXPECT_FALSE(Has(automatic, "sign-in: signing in"));
}

TEST(SignInDriverPasswordFileTest, ReadsTheFirstLineOnly) {
    std::random_device rd;
    auto file = std::filesystem::temp_directory_path() / ("sk-pass-" + std::to_string(rd()));
    struct Case {
        std::string content;
        std::optional<std::string> password;
    };
    // Either line ending is cut off, while spaces are kept as part of the password. An empty first
    // line gives no password even when text follows, and neither does a line of 300 characters.
    const Case cases[] = {
        {"Secret1!\n", "Secret1!"}, {"Secret1!\r\nsecond line", "Secret1!"},
        {" spaced \n", " spaced "}, {"", std::nullopt},
        {"\nlater", std::nullopt},  {std::string(300, 'x'), std::nullopt},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the read. Binary mode keeps "\r\n" as written, and opening truncates what the
        // previous case left.
        std::ofstream(file, std::ios::binary) << c.content;
        std::string error;
        EXPECT_EQ(SignInDriver::ReadPasswordFile(file, error), c.password) << c.content;
        EXPECT_EQ(error.empty(), c.password.has_value());
    }
    // The same path is read again once the file is gone: a missing file also gives no password and
    // a reason.
    std::filesystem::remove(file);
    std::string error;
    EXPECT_FALSE(SignInDriver::ReadPasswordFile(file, error));
    EXPECT_FALSE(error.empty());
}

TEST(SignInDriverOptionsTest, AccountFlags) {
    struct Case {
        std::vector<std::string_view> args;
        bool ok;
    };
    // The user and the password file are accepted only as a pair; either one alone is refused.
    const Case cases[] = {
        {{"--user", "bob", "--password-file", "/tmp/p"}, true},
        {{"--user", "bob", "--password-file", "/tmp/p", "--register", "--remember",
          "--exit-on-menu"},
         true},
        {{"--user", "bob"}, false},
        {{"--password-file", "/tmp/p"}, false},
        {{"--user", "bob", "--password", "hunter2"}, false},
        {{"--user", ""}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        auto parsed = GameOptions::Parse(c.args, error);
        EXPECT_EQ(parsed.has_value(), c.ok) << error;
        // A refused password on the command line is not echoed back.
        EXPECT_EQ(error.find("hunter2"), std::string::npos);
    }
    std::string error;
    std::vector<std::string_view> args{"--user",     "bob",        "--password-file", "p",
                                       "--register", "--remember", "--exit-on-menu"};
    auto parsed = GameOptions::Parse(args, error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->user, "bob");
    // Parsing keeps just the path; the file need not exist at this point.
    EXPECT_EQ(parsed->passwordFile, std::filesystem::path("p"));
    EXPECT_TRUE(parsed->registerAccount);
    EXPECT_TRUE(parsed->remember);
    EXPECT_TRUE(parsed->exitOnMenu);
}

}  // namespace
}  // namespace sk

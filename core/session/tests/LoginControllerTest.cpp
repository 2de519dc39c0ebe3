#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/session/CloudNicknameSync.h"
#include "core/session/tests/SessionFixture.h"

namespace sk::sessiontest {
namespace {

class LoginControllerTest : public SessionTest {};

TEST_F(LoginControllerTest, RegistrationCreatesTheWholeRecordAndReachesTheMainMenu) {
    StartLogin();
    EXPECT_EQ(Status(), "");
    Submit("  alice  ", kPassword, /*registering=*/true);
    ASSERT_EQ(Scene(), "MainMenu");

    GameSession* session = GameSession::GetInstance();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->isLoggedIn);
    EXPECT_EQ(session->badge, "none");
    EXPECT_TRUE(session->secretItems.empty());
    auto id = core->FindPlayerId("alice");
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(session->userId, id.value());
    // The typed name is stored without its spaces.
    EXPECT_EQ(PlayerPrefs::GetString("login"), "alice");
    EXPECT_EQ(PlayerPrefs::GetInt("remember_account", -1), 0);

    CloudValues record = Record(id.value());
    const std::vector<std::string> keys{"nickname",
                                        "login",
                                        "hwid",
                                        "coins",
                                        "level",
                                        "badge",
                                        "playHours",
                                        "registerDate",
                                        "isBanned",
                                        "banReason",
                                        "boughtItems",
                                        "friends",
                                        "incomingRequests",
                                        "outgoingRequests",
                                        "isOnline",
                                        "secretItems",
                                        "kills",
                                        "deaths",
                                        "assists"};
    EXPECT_EQ(record.size(), keys.size());
    for (const auto& key : keys)
        EXPECT_TRUE(record.contains(key)) << key;
    EXPECT_EQ(record["nickname"], CloudValue("alice"));
    EXPECT_EQ(record["login"], CloudValue("alice"));
    EXPECT_EQ(record["hwid"], CloudValue(SystemInfo::deviceUniqueIdentifier()));
    EXPECT_EQ(record["coins"].TryInt(), 0);
    EXPECT_EQ(record["level"].TryInt(), 1);
    EXPECT_EQ(record["badge"], CloudValue("none"));
    EXPECT_EQ(record["playHours"].TryFloat(), 0.0f);
    EXPECT_EQ(record["isBanned"].TryBool(), false);
    EXPECT_EQ(record["banReason"], CloudValue(""));
    EXPECT_EQ(record["isOnline"].TryBool(), true);
    for (const char* list :
         {"boughtItems", "friends", "incomingRequests", "outgoingRequests", "secretItems"})
        EXPECT_EQ(record[list].TryStringList(), std::vector<std::string>{}) << list;
    for (const char* total : {"kills", "deaths", "assists"})
        EXPECT_EQ(record[total].TryInt(), 0) << total;
    // dd.MM.yyyy
    std::string date = record["registerDate"].Text();
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '.');
    EXPECT_EQ(date[5], '.');
}

TEST_F(LoginControllerTest, ExistingRecordGetsOnlyOnlineFlagAndMissingHiddenItems) {
    std::string id =
        MakeAccount("bob", {{"coins", CloudValue(42)}, {"isOnline", CloudValue(false)}});
    StartLogin();
    Submit("bob", kPassword, false);
    ASSERT_EQ(Scene(), "MainMenu");
    CloudValues record = Record(id);
    EXPECT_EQ(record.size(), 3u);
    EXPECT_EQ(record["coins"].TryInt(), 42);
    EXPECT_EQ(record["isOnline"].TryBool(), true);
    EXPECT_EQ(record["secretItems"].TryStringList(), std::vector<std::string>{});
    EXPECT_EQ(PlayerDataManager::GetInstance()->Coins(), 42);
}

TEST_F(LoginControllerTest, RecordCreationKeepsValuesAnOperatorSetBeforehand) {
    const std::string id = MakeAccount("olga");
    ASSERT_TRUE(core->SetBadge("olga", "youtuber").ok());
    StartLogin();
    Submit("olga", kPassword, false);
    ASSERT_EQ(Scene(), "MainMenu");
    CloudValues record = Record(id);
    EXPECT_EQ(record.size(), 19u);
    EXPECT_EQ(record["badge"], CloudValue("youtuber"));
    EXPECT_EQ(GameSession::GetInstance()->badge, "youtuber");

    // Banned before the first sign-in: refused as banned, not as a failed save.
    MakeAccount("petr");
    ASSERT_TRUE(core->Ban("petr", "spam").ok());
    StartLogin();
    Submit("petr", kPassword, false);
    EXPECT_EQ(Scene(), LoginScene::kName);
    EXPECT_EQ(Status(), "Ваш аккаунт заблокирован!");
}

TEST_F(LoginControllerTest, RememberedAccountSignsInByItselfAfterARestart) {
    StartLogin();
    Submit("carol", kPassword, true, /*remember=*/true);
    ASSERT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("remember_account"), 1);

    RestartDevice();
    const int signInsBefore = faults->CallCount(CloudCall::SignIn);
    StartLogin();
    ASSERT_TRUE(StepUntil([&] { return Scene() == "MainMenu"; }));
    EXPECT_EQ(faults->CallCount(CloudCall::SignIn), signInsBefore);
    EXPECT_EQ(faults->CallCount(CloudCall::ResumeSession), 1);
    EXPECT_EQ(GameSession::GetInstance()->userId, core->FindPlayerId("carol").value());
    EXPECT_TRUE(GameSession::GetInstance()->isLoggedIn);
    // The password is never kept on the device.
    EXPECT_FALSE(PlayerPrefs::HasKey("password"));
}

TEST_F(LoginControllerTest, RememberWithoutCachedSessionSignsOutAndForgetsTheLogin) {
    PlayerPrefs::SetInt("remember_account", 1);
    PlayerPrefs::SetString("login", "dave");
    StartLogin();
    EXPECT_EQ(Scene(), LoginScene::kName);
    EXPECT_FALSE(PlayerPrefs::HasKey("login"));
    EXPECT_FALSE(cloud().Auth().IsSignedIn());
    EXPECT_EQ(faults->CallCount(CloudCall::ResumeSession), 0);
    EXPECT_TRUE(view().loginButton->interactable());
    // The toggle shows the stored choice, and the generate button was hidden
    // because a user name had been stored, even though it is gone now.
    EXPECT_TRUE(view().rememberMeToggle->isOn());
    EXPECT_FALSE(view().generatePasswordButton->gameObject().activeSelf());
}

TEST_F(LoginControllerTest, CachedSessionWithoutRememberIsSignedOut) {
    StartLogin();
    Submit("erin", kPassword, true, /*remember=*/false);
    ASSERT_EQ(Scene(), "MainMenu");
    RestartDevice();
    StartLogin();
    EXPECT_EQ(Scene(), LoginScene::kName);
    EXPECT_EQ(faults->CallCount(CloudCall::ResumeSession), 0);
    EXPECT_FALSE(cloud().Auth().IsSignedIn());
    EXPECT_TRUE(view().generatePasswordButton->gameObject().activeSelf() == false);
}

struct FailureCase {
    const char* name;
    bool registering;
    CloudCall call;
    int code;
    const char* serviceMessage;
    const char* shown;
};

TEST_F(LoginControllerTest, EachSignInFailureShowsItsMessage) {
    const FailureCase cases[] = {
        {"wrong credentials by code", false, CloudCall::SignIn, 10000, "nope",
         "Неверный логин или пароль"},
        {"wrong credentials by text", false, CloudCall::SignIn, 1, "Invalid user",
         "Неверный логин или пароль"},
        {"credential in text", false, CloudCall::SignIn, 1, "bad credential",
         "Неверный логин или пароль"},
        {"no connection", false, CloudCall::SignIn, 10009, "unreachable",
         "Ошибка входа. Проверьте подключение."},
        {"internal", false, CloudCall::SignIn, 10011, "boom", "Внутренняя ошибка: boom"},
        {"name taken", true, CloudCall::SignUp, 10001, "User already exists",
         "Этот логин уже занят"},
        {"name taken code text", true, CloudCall::SignUp, 1, "UsernameAlreadyExists",
         "Этот логин уже занят"},
        {"weak password", true, CloudCall::SignUp, 10002, "INVALID_PASSWORD",
         "Пароль слишком простой! Нужны 8+ символов, большие и маленькие буквы, цифра и "
         "спецсимвол (например, @ или !)."},
        {"weak password text", true, CloudCall::SignUp, 1, "Password does not match requirements",
         "Пароль слишком простой! Нужны 8+ символов, большие и маленькие буквы, цифра и "
         "спецсимвол (например, @ или !)."},
        {"other registration", true, CloudCall::SignUp, 10003, "bad name",
         "Ошибка регистрации. Проверьте введенные данные."},
        {"profile load", false, CloudCall::Load, 10009, "gone", "Ошибка загрузки данных: gone"},
        {"profile save", false, CloudCall::Save, 10009, "lost", "Ошибка загрузки данных: lost"},
    };
    MakeAccount("frank");
    StartLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        faults->ClearAll();
        faults->Fail(c.call, c.code, c.serviceMessage, 1);
        PlayerPrefs::SetString("login", "stale");
        view().loginInput->SetText("");
        view().passwordInput->SetText("");
        Submit("frank", kPassword, c.registering);
        EXPECT_EQ(Scene(), LoginScene::kName);
        EXPECT_EQ(Status(), c.shown);
        EXPECT_EQ(view().statusMessageText->color(), view().errorColor);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(view().loginButton->interactable());
        EXPECT_FALSE(cloud().Auth().IsSignedIn());
        EXPECT_FALSE(GameSession::GetInstance()->isLoggedIn);
        EXPECT_EQ(GameSession::GetInstance()->userId, "");
        // Local account data was cleared at the start of the attempt.
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
        // Only a failure after sign-in (FailLogin) forgets the user name.
        const bool afterSignIn = c.call == CloudCall::Load || c.call == CloudCall::Save;
        EXPECT_EQ(PlayerPrefs::HasKey("login"), !afterSignIn);
    }
}

TEST_F(LoginControllerTest, EmptyFieldsAreRefusedWithoutACall) {
    StartLogin();
    const int before = faults->TotalCalls();
    Submit("   ", kPassword, false);
    EXPECT_EQ(Status(), "Введите логин и пароль");
    Submit("someone", "", true);
    ASSERT_EQ(Scene(), LoginScene::kName);
    EXPECT_EQ(Status(), "Заполните поля логина и пароля");
    EXPECT_EQ(faults->TotalCalls(), before);
}

TEST_F(LoginControllerTest, ServicesFailingToStartShowTheServicesMessage) {
    faults->Fail(CloudCall::Initialize, 10009, "down", 1);
    PlayerPrefs::SetInt("remember_account", 1);
    StartLogin();
    EXPECT_EQ(Status(), "Ошибка сервисов: down");
    EXPECT_EQ(PlayerPrefs::GetInt("remember_account"), 1);
    EXPECT_TRUE(view().loginButton->interactable());
}

TEST_F(LoginControllerTest, BannedRecordIsRefused) {
    const std::string id = MakeAccount("gina", {{"coins", CloudValue(5)}});
    ASSERT_TRUE(core->Ban("gina", "cheating").ok());
    StartLogin();
    Submit("gina", kPassword, false);
    EXPECT_EQ(Scene(), LoginScene::kName);
    EXPECT_EQ(Status(), "Ваш аккаунт заблокирован!");
    // The service refused the sign-in itself: the same line, and nothing was written.
    EXPECT_TRUE(world().log().Contains("[LoginController] Аккаунт заблокирован: cheating",
                                       LogLevel::Warning));
    EXPECT_FALSE(Record(id).contains("isOnline"));
    EXPECT_FALSE(cloud().Auth().IsSignedIn());
    EXPECT_EQ(GameSession::GetInstance()->userId, "");
    EXPECT_FALSE(PlayerPrefs::HasKey("login"));
}

struct RecordCase {
    const char* name;
    CloudValue isBanned;  // null: key absent
    CloudValue badge;     // null: key absent
    bool banned;
    const char* sessionBadge;
};

TEST_F(LoginControllerTest, BanFlagAndBadgeAreReadTolerantly) {
    const RecordCase cases[] = {
        {"quoted TRUE bans", CloudValue("\"TRUE\""), CloudValue(), true, ""},
        {"text 1 bans", CloudValue("1"), CloudValue(), true, ""},
        {"text 0 does not", CloudValue("0"), CloudValue("\"youtuber\""), false, "youtuber"},
        {"text no does not", CloudValue("no"), CloudValue("\"\""), false, "none"},
        {"missing does not", CloudValue(), CloudValue("developer"), false, "developer"},
        {"bool false", CloudValue(false), CloudValue(""), false, "none"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string user = "user" + std::to_string(n++);
        CloudValues record{{"coins", CloudValue(0)}};
        if (!c.isBanned.isNull())
            record.emplace("isBanned", c.isBanned);
        if (!c.badge.isNull())
            record.emplace("badge", c.badge);
        MakeAccount(user, record);
        StartLogin();
        Submit(user, kPassword, false);
        if (c.banned) {
            EXPECT_EQ(Status(), "Ваш аккаунт заблокирован!");
            EXPECT_EQ(Scene(), LoginScene::kName);
        } else {
            ASSERT_EQ(Scene(), "MainMenu");
            EXPECT_EQ(GameSession::GetInstance()->badge, c.sessionBadge);
            cloud().Auth().SignOut(false);
        }
    }
}

TEST_F(LoginControllerTest, HiddenItemsComeFromTheRecord) {
    MakeAccount("hal", {{"coins", CloudValue(0)},
                        {"secretItems", CloudValue(std::vector<std::string>{"gold_hat", "x"})}});
    StartLogin();
    Submit("hal", kPassword, false);
    ASSERT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(GameSession::GetInstance()->secretItems, (std::vector<std::string>{"gold_hat", "x"}));
}

TEST_F(LoginControllerTest, GeneratedPasswordsHaveEveryClass) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string password = LoginController::GeneratePassword(12);
        ASSERT_EQ(password.size(), 12u);
        auto has = [&](std::string_view chars) {
            return password.find_first_of(chars) != std::string::npos;
        };
        EXPECT_TRUE(has("abcdefghijklmnopqrstuvwxyz")) << password;
        EXPECT_TRUE(has("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << password;
        EXPECT_TRUE(has("0123456789")) << password;
        EXPECT_TRUE(has("!@#$%^&*")) << password;
        EXPECT_EQ(password.find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!@#$%^&*"),
                  std::string::npos);
        seen.insert(password);
    }
    EXPECT_GT(seen.size(), 190u);
}

TEST_F(LoginControllerTest, FormButtonsFillShowAndHelp) {
    StartLogin();
    Click(*view().generatePasswordButton);
    EXPECT_EQ(view().passwordInput->text().size(), 12u);
    EXPECT_EQ(Status(), "Надежный пароль сгенерирован. Обязательно запишите его!");
    EXPECT_EQ(view().statusMessageText->color(), view().successColor);
    EXPECT_EQ(view().passwordInput->contentType(), InputContentType::Password);
    const std::string password = view().passwordInput->text();
    EXPECT_EQ(view().passwordInput->textComponent()->text(), std::string(12, '*'));
    Click(*view().togglePasswordVisibilityButton);
    EXPECT_EQ(view().passwordInput->contentType(), InputContentType::Standard);
    EXPECT_EQ(view().passwordInput->textComponent()->text(), password);
    Click(*view().togglePasswordVisibilityButton);
    EXPECT_EQ(view().passwordInput->contentType(), InputContentType::Password);
    Click(*view().openInstructionsButton);
    EXPECT_TRUE(view().instructionsPanel->activeSelf());
    Click(*view().closeInstructionsButton);
    EXPECT_FALSE(view().instructionsPanel->activeSelf());
}

TEST_F(LoginControllerTest, BusyFormLocksItsControls) {
    StartLogin();
    faults->Delay(CloudCall::SignUp, 5);
    Type(*view().loginInput, "ivan");
    Type(*view().passwordInput, kPassword);
    Click(*view().registerButton);
    Step();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(view().loadingOverlayText->text(), "Регистрация аккаунта...");
    for (Selectable* widget : std::initializer_list<Selectable*>{
             view().loginInput.Get(), view().passwordInput.Get(), view().loginButton.Get(),
             view().registerButton.Get(), view().generatePasswordButton.Get(),
             view().togglePasswordVisibilityButton.Get(), view().rememberMeToggle.Get()})
        EXPECT_FALSE(widget->interactable());
    // A second press while busy goes nowhere.
    Click(*view().registerButton);
    ASSERT_TRUE(StepUntil([&] { return Scene() == "MainMenu"; }));
    EXPECT_EQ(faults->CallCount(CloudCall::SignUp), 1);
}

}  // namespace
}  // namespace sk::sessiontest

/*
 * Drives a sign-in from the form or a cached session to the main menu. Both routes meet in
 * ProceedAuthentication, which makes sure the cloud profile exists, checks for a ban, fills the
 * GameSession and player data, and then loads the next scene. A failure there ends in FailLogin,
 * which signs out and wipes the local account data so that nothing of a refused account stays
 * behind. The object can be destroyed while a cloud call is pending, so the methods making such
 * calls hold a Handle to it and test it before going on.
 */
#include "core/session/LoginController.h"

#include <sodium.h>

#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session/CloudNicknameSync.h"
#include "core/session/GameSession.h"
#include "core/session/PlayerDataManager.h"
#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemInfo.h"

namespace sk {

namespace {

constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kSymbols = "!@#$%^&*";
constexpr std::string_view kAll =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!@#$%^&*";
constexpr std::size_t kMaxLoggedReason = 200;

// randombytes_uniform returns an index below the size without the bias that a modulo would bring.
// The set must not be empty, as there would be no character to return.
char Pick(std::string_view chars) {
    return chars[randombytes_uniform(static_cast<std::uint32_t>(chars.size()))];
}

std::string StripQuotes(std::string_view text) {
    return Format::Trim(text, "\"");
}

// Changes only the ASCII capitals, so the bytes of multi-byte UTF-8 letters pass through untouched
// and the locale plays no part.
std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Text from the record fit for one log line.
std::string ForLog(std::string_view text) {
    std::string out = Format::Utf16Truncate(Format::SanitizeUtf8(text), kMaxLoggedReason);
    // Line breaks and tabs are below 0x20 and become spaces, so one value can't spread over
    // several log lines. The unsigned cast matters where char is signed: the bytes of Cyrillic
    // letters would be negative there and count as control characters.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return out;
}

std::string UtcDate() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 arrives as 5, 2 and 124 and
    // comes out as "05.03.2024".
    return Format::String("{0:00}.{1:00}.{2:0000}", utc.tm_mday, utc.tm_mon + 1,
                          utc.tm_year + 1900);
}

// The flag may be stored as a boolean or as text. Text is compared without quotes and case, so
// "True" in quotes and 1 both ban; a missing key or other text means not banned.
bool IsBanned(const CloudValues& values) {
    auto found = values.find("isBanned");
    if (found == values.end())
        return false;
    if (auto flag = found->second.TryBool())
        return *flag;
    std::string text = AsciiLower(StripQuotes(found->second.Text()));
    return text == "true" || text == "1";
}

// Failures of the client itself rather than of the account service.
bool IsInternalFailure(const CloudError& error) {
    return error.Is(CloudErrorCode::NotInitialized) || error.Is(CloudErrorCode::Internal);
}

// The reason a banned sign-in's failure carries after its fixed prefix.
std::string BanReasonOf(const CloudError& error) {
    std::string_view text = error.message;
    std::string_view prefix = kBannedPrefix;
    // substr cuts its count to what is there, so a message shorter than the prefix simply compares
    // unequal and gives an empty reason.
    return std::string(text.substr(0, prefix.size()) == prefix ? text.substr(prefix.size()) : "");
}

// Serves twice in ProceedAuthentication: its keys say what to load, and its values fill whatever
// the record lacks. A field added here is therefore also looked up first, and an existing cloud
// value for it is kept. Both names come from the saved login, so that must be stored before this
// runs.
CloudValues NewProfileRecord() {
    const std::string login = PlayerPrefs::GetString(LoginController::kLoginKey, "Player");
    const std::vector<std::string> empty;
    CloudValues record;
    record.emplace("nickname", CloudValue(login));
    record.emplace("login", CloudValue(login));
    record.emplace("hwid", CloudValue(SystemInfo::deviceUniqueIdentifier()));
    record.emplace("coins", CloudValue(0));
    record.emplace("level", CloudValue(1));
    record.emplace("badge", CloudValue("none"));
    record.emplace("playHours", CloudValue(0.0f));
    record.emplace("registerDate", CloudValue(UtcDate()));
    record.emplace("isBanned", CloudValue(false));
    record.emplace("banReason", CloudValue(""));
    record.emplace("boughtItems", CloudValue(empty));
    record.emplace("friends", CloudValue(empty));
    record.emplace("incomingRequests", CloudValue(empty));
    record.emplace("outgoingRequests", CloudValue(empty));
    record.emplace("isOnline", CloudValue(true));
    record.emplace("secretItems", CloudValue(empty));
    record.emplace("kills", CloudValue(0));
    record.emplace("deaths", CloudValue(0));
    record.emplace("assists", CloudValue(0));
    return record;
}

}  // namespace

WorldStatic<std::string> LoginController::pendingMessage_;

// Holds one message only: a second call before the form has shown the first replaces it. The text
// is kept per world, not in a controller, so it outlasts the scene.
void LoginController::ShowAtNextStart(std::string message) {
    *pendingMessage_ = std::move(message);
}

void LoginController::RefuseBannedAccount(const std::string& reason) {
    Debug::LogWarning("[LoginController] Аккаунт заблокирован: " + ForLog(reason));
    FailLogin("Ваш аккаунт заблокирован!");
}

void LoginController::Start() {
    startTask_ = StartAsync();
}

Task<> LoginController::StartAsync() {
    Application::SetTargetFrameRate(60);
    if (LoginView* form = view.Get()) {
        if (Button* button = form->loginButton.Get())
            button->onClick.AddListener(*this, [this] { OnLoginClicked(); });
        if (Button* button = form->registerButton.Get())
            button->onClick.AddListener(*this, [this] { OnRegisterClicked(); });
        if (Button* button = form->generatePasswordButton.Get()) {
            button->onClick.AddListener(*this, [this] { FillGeneratedPassword(); });
            // A saved login means the player already has an account, so no new password is
            // offered. This is checked once, before InitializeServicesAsync may forget the login,
            // so the button stays hidden on this form even then.
            if (PlayerPrefs::HasKey(kLoginKey))
                button->gameObject().SetActive(false);
        }
        if (Button* button = form->togglePasswordVisibilityButton.Get())
            button->onClick.AddListener(*this, [this] { TogglePasswordVisibility(); });
        if (Toggle* toggle = form->rememberMeToggle.Get())
            toggle->SetIsOn(PlayerPrefs::GetInt(kRememberAccountKey, 0) == 1);
    }
    co_await InitializeServicesAsync();
    // Comes after the start has finished, whose own messages would otherwise replace this one.
    // With a player signed in the text isn't shown and stays pending.
    if (!pendingMessage_->empty() && !CloudServices::Current().Auth().IsSignedIn()) {
        ShowMessage(*pendingMessage_, true);
        pendingMessage_->clear();
    }
}

void LoginController::TogglePasswordVisibility() {
    LoginView* form = view.Get();
    InputField* field = form != nullptr ? form->passwordInput.Get() : nullptr;
    if (field == nullptr)
        return;
    field->SetContentType(field->contentType() == InputContentType::Password
                              ? InputContentType::Standard
                              : InputContentType::Password);
}

void LoginController::FillGeneratedPassword() {
    LoginView* form = view.Get();
    if (form != nullptr)
        if (InputField* field = form->passwordInput.Get())
            field->SetText(GeneratePassword(kGeneratedPasswordLength));
    ShowMessage("Надежный пароль сгенерирован. Обязательно запишите его!", false);
}

std::string LoginController::GeneratePassword(int length) {
    // sodium_init returns 1 when the library is already running, so calling it for each password
    // is fine; only a negative result is a failure.
    if (sodium_init() < 0)
        Debug::LogError("[LoginController] libsodium failed to start");
    if (length <= 0)
        return {};
    std::string password(static_cast<std::size_t>(length), ' ');
    const std::string_view classes[] = {kLower, kUpper, kDigits, kSymbols};
    // The first four places take one character from each class and the rest draw from the whole
    // set: a length of 12 gives 4 fixed-class characters and 8 free ones. A length of 2 gets just
    // a lower-case and an upper-case letter.
    for (int i = 0; i < length; ++i)
        password[static_cast<std::size_t>(i)] = Pick(i < 4 ? classes[i] : kAll);
    // Swaps the characters around so that the four classes don't always stand in front in the same
    // order. Swapping only moves characters, so the one of each class is kept.
    for (int i = 0; i < length; ++i) {
        auto j = randombytes_uniform(static_cast<std::uint32_t>(length));
        std::swap(password[static_cast<std::size_t>(i)], password[j]);
    }
    return password;
}

Task<> LoginController::InitializeServicesAsync() {
    Handle<LoginController> self(this);
    SetBusy(true, "Подключение к серверам...");
    CloudServices& cloud = CloudServices::Current();
    CloudStatus started = co_await cloud.Initialize();
    if (!self)
        co_return;
    if (!started) {
        SetBusy(false, "");
        ShowMessage("Ошибка сервисов: " + started.error().message, true);
        co_return;
    }
    Debug::Log("[LoginController] Облачные сервисы запущены.");
    // Signing in without the form needs both the player's choice and a stored session. If either
    // is lacking, what is left of the previous account is cleared and the form waits for input.
    if (PlayerPrefs::GetInt(kRememberAccountKey, 0) != 1 || !cloud.Auth().SessionTokenExists()) {
        cloud.Auth().SignOut(false);
        ForgetLogin();
        ClearSessionData();
        SetBusy(false, "");
        co_return;
    }
    SetBusy(true, "Автоматический вход...");
    CloudStatus signedIn = co_await cloud.Auth().SignInWithCachedSession();
    if (!self)
        co_return;
    // A ban must be told apart from the failures below, because it also has to sign out and forget
    // the login, which RefuseBannedAccount does through FailLogin.
    if (!signedIn && signedIn.error().Is(CloudErrorCode::AccountBanned)) {
        RefuseBannedAccount(BanReasonOf(signedIn.error()));
        co_return;
    }
    // Other failures, such as a lost connection, leave the saved login and the remember choice
    // alone, so a later start can try the cached session again.
    if (!signedIn) {
        SetBusy(false, "");
        ShowMessage("Ошибка сервисов: " + signedIn.error().message, true);
        co_return;
    }
    co_await ProceedAuthentication();
}

Task<> LoginController::OnLoginClicked() {
    co_await Authenticate(false);
}

Task<> LoginController::OnRegisterClicked() {
    co_await Authenticate(true);
}

Task<> LoginController::Authenticate(bool registering) {
    Handle<LoginController> self(this);
    LoginView* form = view.Get();
    InputField* loginField = form != nullptr ? form->loginInput.Get() : nullptr;
    InputField* passwordField = form != nullptr ? form->passwordInput.Get() : nullptr;
    // Only the login is trimmed. Spaces in a password may be part of it, so it is passed on as
    // typed.
    const std::string userName = loginField != nullptr ? Format::Trim(loginField->text()) : "";
    std::string password = passwordField != nullptr ? passwordField->text() : "";
    if (userName.empty() || password.empty()) {
        ShowMessage(registering ? "Заполните поля логина и пароля" : "Введите логин и пароль",
                    true);
        co_return;
    }
    Toggle* remember = form != nullptr ? form->rememberMeToggle.Get() : nullptr;
    // Stored before the attempt, so the choice holds even when the attempt fails. A form without
    // the toggle counts as not remembering.
    PlayerPrefs::SetInt(kRememberAccountKey, remember != nullptr && remember->isOn() ? 1 : 0);
    PlayerPrefs::Save();
    SetBusy(true, registering ? "Регистрация аккаунта..." : "Авторизация...");
    // The previous account's data goes before the new attempt starts. This also makes a player
    // data load or save still running for that account drop its result.
    ClearSessionData();

    CloudAuth& auth = CloudServices::Current().Auth();
    // Picked first: a co_await inside ?: is miscompiled by g++ 12.
    Future<CloudStatus> attempt = registering ? auth.SignUp(userName, std::move(password))
                                              : auth.SignIn(userName, std::move(password));
    CloudStatus status = co_await attempt;
    if (!self)
        co_return;
    if (!status) {
        const CloudError& error = status.error();
        SetBusy(false, "");
        if (error.Is(CloudErrorCode::AccountBanned)) {
            RefuseBannedAccount(BanReasonOf(error));
            co_return;
        }
        // These failures have nothing to do with what the player typed, so they show their own
        // text instead of a hint about the login or password.
        if (IsInternalFailure(error)) {
            ShowMessage("Внутренняя ошибка: " + error.message, true);
            co_return;
        }
        const std::string& text = error.message;
        std::string message;
        // Turns the service's error into a line the player can act on, while the raw text goes to
        // the log. Sign-in looks at the error code and then the text; registration goes by the
        // text alone, and what matches nothing gets a general message.
        if (!registering) {
            if (error.Is(CloudErrorCode::InvalidCredentials) || Format::Contains(text, "Invalid") ||
                Format::Contains(text, "credential"))
                message = "Неверный логин или пароль";
            else
                message = "Ошибка входа. Проверьте подключение.";
        } else if (Format::Contains(text, "already exists") ||
                   Format::Contains(text, "UsernameAlreadyExists")) {
            message = "Этот логин уже занят";
        } else if (Format::Contains(text, "INVALID_PASSWORD") ||
                   Format::Contains(text, "Password does not match requirements")) {
            message =
                "Пароль слишком простой! Нужны 8+ символов, большие и маленькие буквы, "
                "цифра и спецсимвол (например, @ или !).";
        } else {
            message = "Ошибка регистрации. Проверьте введенные данные.";
        }
        ShowMessage(message, true);
        Debug::LogError("[LoginController] " + text);
        co_return;
    }
    // Must come before ProceedAuthentication, because NewProfileRecord reads this key for the
    // nickname and login. Otherwise a new profile would get an earlier saved login or the default
    // "Player".
    PlayerPrefs::SetString(kLoginKey, userName);
    PlayerPrefs::Save();
    co_await ProceedAuthentication();
}

Task<bool> LoginController::ProceedAuthentication() {
    Handle<LoginController> self(this);
    CloudServices& cloud = CloudServices::Current();
    const std::string playerId = cloud.Auth().PlayerId();
    SetBusy(true, "Загрузка профиля...");
    const std::string failurePrefix = "Ошибка загрузки данных: ";

    // The whole record's keys: a record without "coins" keeps whatever it
    // already holds (an operator's badge or ban set before the first sign-in
    // must not be overwritten, and the service refuses such a write anyway).
    std::vector<std::string> recordKeys;
    for (const auto& [key, value] : NewProfileRecord())
        recordKeys.push_back(key);
    CloudResult<CloudValues> coins = co_await cloud.Store().Load(std::move(recordKeys));
    if (!self)
        co_return false;
    if (!coins) {
        FailLogin(failurePrefix + coins.error().message);
        co_return false;
    }
    CloudStatus saved;
    // "coins" marks a profile that has been set up, so only isOnline is written. Without it the
    // defaults are saved minus the keys already present: a record holding just badge and isBanned
    // keeps both and receives the other 17 of the 19 fields.
    if (coins.value().contains("coins")) {
        CloudValues online;
        online.emplace("isOnline", CloudValue(true));
        saved = co_await cloud.Store().Save(std::move(online));
    } else {
        SetBusy(true, "Создание структуры профиля...");
        CloudValues record = NewProfileRecord();
        for (const auto& [key, value] : coins.value())
            record.erase(key);
        saved = co_await cloud.Store().Save(std::move(record));
    }
    if (!self)
        co_return false;
    // A ban can already show up as a refused save, before isBanned is read below. It takes the
    // same way out as there, with no reason to log.
    if (!saved && saved.error().Is(CloudErrorCode::AccountBanned)) {
        RefuseBannedAccount("");
        co_return false;
    }
    if (!saved) {
        FailLogin(failurePrefix + saved.error().message);
        co_return false;
    }

    // Read after the save, so a profile made a moment ago is checked by the same code as an old
    // one.
    std::vector<std::string> accountKeys{"isBanned", "badge", "secretItems", "banReason"};
    CloudResult<CloudValues> account = co_await cloud.Store().Load(std::move(accountKeys));
    if (!self)
        co_return false;
    if (!account) {
        FailLogin(failurePrefix + account.error().message);
        co_return false;
    }
    const CloudValues& values = account.value();
    // Checked before the GameSession is touched, so a banned account never puts its id, badge or
    // items there.
    if (IsBanned(values)) {
        auto reason = values.find("banReason");
        RefuseBannedAccount(reason != values.end() ? reason->second.Text() : "");
        co_return false;
    }

    // This reference is used only up to the next wait, since the object could be destroyed during
    // it. The end of the method asks for the session again.
    GameSession& session = GameSession::FindOrCreate();
    session.userId = playerId;
    std::string badge;
    if (auto found = values.find("badge"); found != values.end())
        badge = StripQuotes(found->second.Text());
    session.badge = badge.empty() ? "none" : badge;

    // Emptied first, so a value that can't be read as a list leaves no items from before. That
    // case is only logged and the sign-in goes on, without overwriting the stored value.
    session.secretItems = {};
    if (auto found = values.find("secretItems"); found != values.end()) {
        if (auto items = found->second.TryStringList())
            session.secretItems = std::move(*items);
        else
            Debug::LogWarning("[LoginController] Не удалось прочитать secretItems: " +
                              ForLog(found->second.Text()));
    } else {
        // Reached by profiles that have "coins" but no such list; one completed above has just
        // been given it.
        Debug::Log("[LoginController] У аккаунта ещё нет раздела secretItems, создаём пустой.");
        CloudValues items;
        items.emplace("secretItems", CloudValue(std::vector<std::string>{}));
        CloudStatus created = co_await cloud.Store().Save(std::move(items));
        if (!self)
            co_return false;
        if (!created) {
            FailLogin(failurePrefix + created.error().message);
            co_return false;
        }
    }

    SetBusy(true, "Загрузка ресурсов...");
    // isLoggedIn is set only after this load, and PlayTimeTracker counts nothing until then. A
    // failed load is logged by the manager and doesn't stop the sign-in.
    if (PlayerDataManager* data = PlayerDataManager::GetInstance()) {
        co_await data->LoadPlayerDataFromCloud();
        if (!self)
            co_return false;
    }
    // The session object may have gone while the load ran.
    if (GameSession* current = GameSession::GetInstance())
        current->isLoggedIn = true;
    SetBusy(false, "");
    SceneManager::LoadScene(kMainMenuScene);
    co_return true;
}

// Signs out before clearing, so a save requested by a listener during the clean-up stops at the
// sign-in check in SaveChangesToCloud. The remember choice is left as it was.
void LoginController::FailLogin(const std::string& message) {
    CloudServices::Current().Auth().SignOut(false);
    ForgetLogin();
    ClearSessionData();
    SetBusy(false, "");
    ShowMessage(message, true);
}

void LoginController::ForgetLogin() {
    PlayerPrefs::DeleteKey(kLoginKey);
    PlayerPrefs::Save();
}

// Uses GetInstance rather than FindOrCreate, so a clean-up with no session or player data object
// doesn't make one. The event reaches managers this class doesn't know.
void LoginController::ClearSessionData() {
    if (GameSession* session = GameSession::GetInstance())
        session->ClearSession();
    if (PlayerDataManager* data = PlayerDataManager::GetInstance())
        data->ResetLocalData();
    GameSession::AccountDataCleared.Invoke();
    CloudNicknameSync::ClearLocalNickname();
    Debug::Log("[LoginController] Все локальные данные синглтонов очищены.");
}

void LoginController::SetBusy(bool busy, const std::string& text) {
    if (LoginView* form = view.Get())
        form->SetBusy(busy, text);
}

void LoginController::ShowMessage(const std::string& text, bool isError) {
    if (LoginView* form = view.Get())
        form->ShowMessage(text, isError);
}

}  // namespace sk

/*
 * Loads the signed-in player's cloud record and writes it into the screen's texts. StartRoutine
 * waits for LoadAccountInfo, which fetches the whole record and hands it to ShowRecord. The local
 * Read helpers take each value in its own type first, then try its text form, and settle for a
 * default when neither works. A failed load is logged and leaves the texts as they were.
 */
#include "menus/account/AccountInfoScreen.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace sk {

namespace {

// Strips every leading and trailing double quote and keeps inner ones. Text made only of quotes
// becomes empty, as the first loop stops at the end.
std::string TrimQuotes(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == '"')
        ++begin;
    while (end > begin && text[end - 1] == '"')
        --end;
    return std::string(text.substr(begin, end - begin));
}

const CloudValue* Find(const CloudValues& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? nullptr : &found->second;
}

// A missing key and a stored null both read as "Unknown"; an empty string stays empty. Numbers and
// other kinds are shown through their text form.
std::string ReadText(const CloudValues& record, const char* key) {
    const CloudValue* value = Find(record, key);
    if (value == nullptr)
        return "Unknown";
    std::optional<std::string> text = value->TryString();
    if (!text) {
        if (value->isNull())
            return "Unknown";
        text = value->Text();
    }
    return TrimQuotes(*text);
}

// A value stored as text still counts: "12" with its quotes kept in the string gives 12.
int ReadInt(const CloudValues& record, const char* key, int fallback) {
    const CloudValue* value = Find(record, key);
    if (value == nullptr)
        return fallback;
    if (std::optional<int> number = value->TryInt())
        return *number;
    return AccountInfoScreen::ParseIntOrDefault(value->Text(), fallback);
}

float ReadFloat(const CloudValues& record, const char* key, float fallback) {
    const CloudValue* value = Find(record, key);
    if (value == nullptr)
        return fallback;
    if (std::optional<float> number = value->TryFloat())
        return *number;
    return AccountInfoScreen::ParseFloatOrDefault(value->Text(), fallback);
}

// An unset optional text is skipped without a log line, unlike the two required ones.
void SetOptional(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.Get())
        t->SetText(value);
}

}  // namespace

void AccountInfoScreen::DeclareMessages(MessageTable& t) {
    t.Add("OnBackButtonClick", &AccountInfoScreen::OnBackButtonClick);
}

Routine AccountInfoScreen::StartRoutine() {
    co_await LoadAccountInfo();
}

int AccountInfoScreen::ParseIntOrDefault(std::string_view text, int fallback) {
    if (text.empty())
        return fallback;
    const std::string trimmed = TrimQuotes(text);
    int value = 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // The whole text must be consumed. "12.7" stops at the point, so it is not cut to 12 here but
    // goes on to the number parsing below, which rounds it to 13.
    if (auto [end, error] = std::from_chars(first, last, value);
        error == std::errc() && end == last && !trimmed.empty())
        return value;
    if (std::optional<double> number = CloudValue::ParseNumberText(trimmed)) {
        const double rounded = Format::Round(*number);
        // The range is checked before the cast, because converting a double outside int's range is
        // undefined. 3000000000 therefore gives the fallback.
        if (std::isfinite(rounded) && rounded >= -2147483648.0 && rounded <= 2147483647.0)
            return static_cast<int>(rounded);
    }
    return fallback;
}

float AccountInfoScreen::ParseFloatOrDefault(std::string_view text, float fallback) {
    if (text.empty())
        return fallback;
    // Text that is no number, or a number that is not finite, gives the fallback.
    if (std::optional<double> number = CloudValue::ParseNumberText(TrimQuotes(text));
        number && std::isfinite(*number))
        return static_cast<float>(*number);
    return fallback;
}

std::string AccountInfoScreen::FormatBestChickJump(float seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up here.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return "Best ChickJump: ---";
    // Rounding to whole milliseconds first hides float error: 0.29f is slightly below 0.29, yet
    // gives 290 ms and shows 29 hundredths, not 28. For 75.5 s the result is 75500 ms, hence 1
    // minute, 15 seconds and 50 hundredths.
    const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    const long long minutes = (ms / 60000) % 60;
    const long long secs = (ms / 1000) % 60;
    const long long hundredths = (ms % 1000) / 10;
    char text[64];
    std::snprintf(text, sizeof text, "Best ChickJump: %02lld:%02lld.%02lld", minutes, secs,
                  hundredths);
    return text;
}

// Does nothing when no object of that name is found; inactive objects are not found either.
void AccountInfoScreen::DestroyObjectByName(const std::string& name) {
    if (GameObject* object = GameObject::Find(name))
        Object::Destroy(object);
}

Task<> AccountInfoScreen::LoadAccountInfo() {
    CloudServices& cloud = CloudServices::Current();
    if (!cloud.Auth().IsSignedIn())
        co_return;
    // The screen may be destroyed while the load is pending, so it is reached through a handle
    // afterwards, and no member is touched until the handle has been checked.
    Handle<AccountInfoScreen> self(this);
    CloudResult<CloudValues> record = co_await cloud.Store().LoadAll();
    AccountInfoScreen* screen = self.Get();
    if (screen == nullptr)
        co_return;
    if (!record.ok()) {
        Debug::LogError(std::string(kErrorPrefix) + record.error().message);
        co_return;
    }
    screen->ShowRecord(record.value());
}

void AccountInfoScreen::ShowRecord(const CloudValues& record) {
    // A required text the scene left unset stops the filling there.
    auto missing = [](const char* name) {
        Debug::LogError(std::string(kErrorPrefix) + name + " is not set");
    };
    // Texts are filled in order, so a missing login text leaves the nickname and level already
    // shown. loaded_ is then not set, as that happens only after the last text.
    Text* nickname = nicknameText.Get();
    if (nickname == nullptr)
        return missing("nicknameText");
    nickname->SetText(ReadText(record, "nickname"));
    SetOptional(levelText, "Level: " + std::to_string(ReadInt(record, "level", 1)));
    Text* login = loginText.Get();
    if (login == nullptr)
        return missing("loginText");
    login->SetText("Login: " + ReadText(record, "login"));
    SetOptional(hoursText,
                "Hours Played: " + Format::ToString(ReadFloat(record, "playHours", 0), "F1"));
    SetOptional(killsText, "Kills: " + std::to_string(ReadInt(record, "kills", 0)));
    SetOptional(deathsText, "Deaths: " + std::to_string(ReadInt(record, "deaths", 0)));
    SetOptional(assistsText, "Assists: " + std::to_string(ReadInt(record, "assists", 0)));
    SetOptional(bestChickJumpText, FormatBestChickJump(ReadFloat(record, "bestChickJumpTime", 0)));
    loaded_ = true;
}

}  // namespace sk

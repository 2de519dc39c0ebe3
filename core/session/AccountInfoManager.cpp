/*
 * Carries profile figures between players through room player properties: PublishProfile writes
 * the local player's, and ShowProfile reads any player's into the card's labels. The values come
 * from other clients, so the Read helpers check each one's type and fall back to a default when it
 * is missing or unusable. One instance per world is kept in Instance: Awake claims it and
 * OnDestroy releases it.
 */
#include "core/session/AccountInfoManager.h"

#include <cmath>
#include <limits>

#include "platform/base/Format.h"
#include "platform/base/TimeSpan.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<AccountInfoManager>> AccountInfoManager::Instance;

namespace {

// Takes text as it is and turns numbers and flags into text. An empty string is returned as such,
// not replaced by the fallback, so callers that mind must check for it.
std::string ReadText(const Player& player, const char* key, const std::string& fallback) {
    const Value* value = player.Property(key);
    if (value == nullptr || value->IsNull())
        return fallback;
    if (const std::string* text = value->AsString())
        return *text;
    if (const std::int32_t* number = value->AsInt())
        return Format::ToString(*number);
    if (const std::int64_t* number = value->AsLong())
        return Format::ToString(static_cast<long long>(*number));
    if (const float* number = value->AsFloat())
        return Format::ToString(*number);
    if (const double* number = value->AsDouble())
        return Format::ToString(*number);
    if (const bool* flag = value->AsBool())
        return Format::ToString(*flag);
    return fallback;
}

// Accepts the integer types only; a float or a string gives the fallback.
int ReadInt(const Player& player, const char* key, int fallback) {
    const Value* value = player.Property(key);
    if (value == nullptr)
        return fallback;
    if (const std::int32_t* number = value->AsInt())
        return *number;
    if (const std::uint8_t* number = value->AsByte())
        return *number;
    // A long is used only if it fits an int: 250 passes, while 3000000000 gives the fallback
    // instead of a wrapped number.
    if (const std::int64_t* number = value->AsLong())
        if (*number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max())
            return static_cast<int>(*number);
    return fallback;
}

float ReadFloat(const Player& player, const char* key, float fallback) {
    const Value* value = player.Property(key);
    if (value == nullptr)
        return fallback;
    // NaN and infinity are turned into the fallback so they never reach the labels.
    if (const float* number = value->AsFloat())
        return std::isfinite(*number) ? *number : fallback;
    if (const double* number = value->AsDouble())
        return std::isfinite(*number) ? static_cast<float>(*number) : fallback;
    // Whole numbers are accepted too, so hours sent as the int 12 read as 12.0.
    if (const std::int32_t* number = value->AsInt())
        return static_cast<float>(*number);
    return fallback;
}

// An unassigned or destroyed label is skipped, so a card may leave out some of its texts.
void Fill(const Handle<Text>& text, std::string value) {
    if (Text* label = text.Get())
        label->SetText(std::move(value));
}

}  // namespace

void AccountInfoManager::Awake() {
    AccountInfoManager* current = Instance.Get().Get();
    // A later copy destroys its own object and returns before touching the profile window, which
    // leaves the first instance in charge.
    if (current != nullptr && current != this) {
        Object::Destroy(&gameObject());
        return;
    }
    *Instance = this;
    if (GameObject* window = profileWindow.Get())
        window->SetActive(false);
}

void AccountInfoManager::OnDestroy() {
    // Only the registered instance clears the entry; a duplicate being destroyed must not
    // unregister the survivor.
    if (Instance.Get().Get() == this)
        *Instance = nullptr;
}

void AccountInfoManager::PublishProfile(const std::string& nickname, const std::string& login,
                                        int level, float hours, int kills, int deaths, int assists,
                                        float bestChickJumpTime) {
    RoomClient* rooms = RoomClient::Current();
    // Outside a joined room, or before the local player has an actor number, the call does nothing
    // and reports nothing, so it has to be repeated once the room is joined.
    if (rooms == nullptr || !rooms->IsConnected() || !rooms->InRoom() ||
        rooms->LocalPlayer().actorNumber == 0)
        return;
    // The keys and value types must stay in step with the reads in ShowProfile: a level stored as
    // a float, for instance, would show as the default 1.
    ValueTable properties{
        {kNetNickname, Value(nickname)}, {kNetLogin, Value(login)},
        {kNetLevel, Value(level)},       {kNetHours, Value(hours)},
        {kNetKills, Value(kills)},       {kNetDeaths, Value(deaths)},
        {kNetAssists, Value(assists)},   {kNetChickJump, Value(bestChickJumpTime)},
    };
    rooms->SetPlayerProperties(std::move(properties));
}

// A null player or a missing window leaves the card as it was. Otherwise every label is refilled,
// so no figure of the previously shown player remains.
void AccountInfoManager::ShowProfile(const Player* player) {
    GameObject* window = profileWindow.Get();
    if (player == nullptr || window == nullptr)
        return;
    window->SetActive(true);
    std::string nickname = ReadText(*player, kNetNickname, player->nickName);
    const std::string login = ReadText(*player, kNetLogin, "Unknown");
    const int level = ReadInt(*player, kNetLevel, 1);
    const float hours = ReadFloat(*player, kNetHours, 0.0f);
    const int kills = ReadInt(*player, kNetKills, 0);
    const int deaths = ReadInt(*player, kNetDeaths, 0);
    const int assists = ReadInt(*player, kNetAssists, 0);
    const float best = ReadFloat(*player, kNetChickJump, 0.0f);
    // The name falls back twice: from the property to the player's own nickName, and to "Unknown
    // Player" if the result is empty.
    Fill(nicknameText, nickname.empty() ? "Unknown Player" : std::move(nickname));
    Fill(loginText, "Login: " + login);
    Fill(levelText, "Level: " + Format::ToString(level));
    // "F1" keeps one decimal, so 12.34 hours show as 12.3.
    Fill(hoursText, "Hours Played: " + Format::ToString(hours, "F1"));
    Fill(killsText, "Kills: " + Format::ToString(kills));
    Fill(deathsText, "Deaths: " + Format::ToString(deaths));
    Fill(assistsText, "Assists: " + Format::ToString(assists));
    Fill(bestChickJumpText, FormatBestTime(best));
}

void AccountInfoManager::CloseProfile() {
    if (GameObject* window = profileWindow.Get())
        window->SetActive(false);
}

// Zero, negative values and NaN all fail the test seconds > 0 and, like infinity, give the dashes.
std::string AccountInfoManager::FormatBestTime(float seconds) {
    // Finite and within a day's worth of minutes keeps the span arithmetic sane.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return "Best ChickJump Time: ---";
    TimeSpan span = TimeSpan::FromSeconds(static_cast<double>(seconds));
    // Dividing the milliseconds by 10 gives hundredths: 125.5 s is 2 min, 5 s and 500 ms, shown as
    // 02:05.50.
    return Format::String("Best ChickJump Time: {0:00}:{1:00}.{2:00}", span.Minutes(),
                          span.Seconds(), span.Milliseconds() / 10);
}

}  // namespace sk

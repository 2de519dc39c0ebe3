/*
 * Turns badge text into an enum value and a coloured tag, and brings the local player's badge from
 * the cloud into the session and the live manager. A load reads the cloud value, strips its
 * quotes, stores the text in the session and lets SetBadge parse it into localBadge. Parsing and
 * tag building are static and need no manager, while Instance gives the static loader its way to
 * the live one.
 */
#include "core/catalogue/BadgeManager.h"

#include <array>
#include <utility>

#include "core/session/GameSession.h"
#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"

namespace sk {

WorldStatic<Handle<BadgeManager>> BadgeManager::Instance;

namespace {

struct BadgeWord {
    std::string_view word;
    PlayerBadge badge;
};

// Entries must be lower case, since ParseBadge folds its input before comparing. Two badges have a
// second, shorter word.
constexpr std::array<BadgeWord, 8> kWords{{
    {"developer", PlayerBadge::Developer},
    {"youtuber", PlayerBadge::YouTuber},
    {"betatester", PlayerBadge::BetaTester},
    {"beta", PlayerBadge::BetaTester},
    {"painter", PlayerBadge::Painter},
    {"speedrunner", PlayerBadge::Speedrunner},
    {"tournamentorganizer", PlayerBadge::TournamentOrganizer},
    {"to", PlayerBadge::TournamentOrganizer},
}};

// Badge words are ASCII, so only A-Z fold: no culture can change a match.
std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool CloudSignedIn() {
    World* world = World::Current();
    if (world == nullptr)
        return false;
    CloudServices* cloud = world->FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn();
}

}  // namespace

void BadgeManager::Awake() {
    Instance = this;
}

void BadgeManager::OnDestroy() {
    // A manager that has already been replaced as Instance must not clear its successor's handle.
    if ((*Instance).Get() == this)
        Instance = nullptr;
}

PlayerBadge BadgeManager::ParseBadge(std::string_view text) {
    // For example, "BetaTester" becomes "betatester" and gives BetaTester, while "beta tester"
    // matches no entry and gives None.
    const std::string word = AsciiLower(Format::Trim(text));
    for (const BadgeWord& entry : kWords) {
        if (entry.word == word)
            return entry.badge;
    }
    return PlayerBadge::None;
}

// Each tag ends with a space, so a name can be appended directly.
std::string BadgeManager::GetBadgeTagById(PlayerBadge badge) {
    switch (badge) {
        case PlayerBadge::Developer:
            return "<color=#800080>[DEV]</color> ";
        case PlayerBadge::YouTuber:
            return "<color=#ff0000>[YT]</color> ";
        case PlayerBadge::BetaTester:
            return "<color=#00ffff>[BETA]</color> ";
        case PlayerBadge::Painter:
            return "<color=#ff00ff>[PAINTER]</color> ";
        case PlayerBadge::Speedrunner:
            return "<color=#ffd700>[SPEEDRUNNER]</color> ";
        case PlayerBadge::TournamentOrganizer:
            return "<color=#00ff00>[TO]</color> ";
        case PlayerBadge::None:
            break;
    }
    return {};
}

std::string BadgeManager::GetBadgeTag(std::string_view text) {
    // A shortcut for the common texts: "None" in another case misses it, but still ends as an
    // empty tag through ParseBadge.
    if (text.empty() || text == "none")
        return {};
    return GetBadgeTagById(ParseBadge(text));
}

void BadgeManager::SetBadge(std::string_view text) {
    // The session keeps the text as given, even when it names no badge; localBadge then becomes
    // None.
    if (GameSession* session = GameSession::GetInstance())
        session->badge = std::string(text);
    localBadge = ParseBadge(text);
}

Task<> BadgeManager::LoadBadgeStatic() {
    // Signed out, the load leaves the session's badge and localBadge as they were.
    if (!CloudSignedIn())
        co_return;
    std::vector<std::string> keys{kCloudKey};
    CloudResult<CloudValues> result = co_await CloudServices::Current().Store().Load(keys);
    if (!result) {
        Debug::LogError("[BadgeManager] Ошибка загрузки бейджа: " + result.error().message);
        // Instance is read after the await, since the manager may have changed or gone in the
        // meantime. The session's badge text is not touched on this path.
        if (BadgeManager* manager = (*Instance).Get())
            manager->localBadge = PlayerBadge::None;
        co_return;
    }
    // A missing key and an empty value both end up as "none".
    std::string text = "none";
    if (auto found = result.value().find(kCloudKey); found != result.value().end()) {
        text = found->second.Text();
        if (text.empty())
            text = "none";
    }
    // Strips quotes around the stored text, so a value of "developer" with its quotes still
    // matches the word.
    text = Format::Trim(text, "\"");
    // Written here as well as in SetBadge, so the session gets the badge even when no manager is
    // alive.
    if (GameSession* session = GameSession::GetInstance())
        session->badge = text;
    if (BadgeManager* manager = (*Instance).Get())
        manager->SetBadge(text);
}

Task<> BadgeManager::LoadBadge() {
    co_await LoadBadgeStatic();
}

}  // namespace sk

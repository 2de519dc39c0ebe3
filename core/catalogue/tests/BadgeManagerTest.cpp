/*
 * Checks how badge texts become badges and chat tags, and how a stored badge reaches the session
 * and the manager. The parsing tests call static functions only. The loading tests sign an account
 * up, store a badge for it in the cloud core, run the load until its result is ready and then
 * compare both the session's text and the manager's value, since the two can differ.
 */
#include <gtest/gtest.h>

#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/tests/CatalogueFixture.h"

namespace sk::cataloguetest {
namespace {

class BadgeManagerTest : public CatalogueTest {
protected:
    // The tests load through a static function as well, so the manager made here must exist before
    // the load for its localBadge to show the outcome.
    BadgeManager& Manager() {
        return GameObject::Create("BadgeManager").AddComponent<BadgeManager>();
    }
    // Loads a badge stored by the operator for a new account.
    void Load(const std::string& user, const std::optional<std::string>& stored) {
        // The badge is stored under the user name, so the account comes first, and the load starts
        // only once the badge is in place.
        SignUp(user);
        if (stored) {
            ASSERT_TRUE(core->SetBadge(user, *stored).ok());
        }
        auto done = BadgeManager::LoadBadgeStatic();
        ASSERT_TRUE(StepUntil([&] { return done.IsReady(); }));
    }
};

TEST_F(BadgeManagerTest, TextsToTags) {
    struct Case {
        const char* text;
        PlayerBadge badge;
        const char* tag;
    };
    // The rows fix the limits of the parsing: case and outer whitespace are ignored, but an inner
    // space is not, so "beta tester" gives None. The short form "TO" is accepted while "DEV" is
    // not.
    const Case cases[] = {
        {"Developer", PlayerBadge::Developer, "<color=#800080>[DEV]</color> "},
        {"DEVELOPER", PlayerBadge::Developer, "<color=#800080>[DEV]</color> "},
        {"youtuber", PlayerBadge::YouTuber, "<color=#ff0000>[YT]</color> "},
        {" BETA ", PlayerBadge::BetaTester, "<color=#00ffff>[BETA]</color> "},
        {"\tBetaTester\n", PlayerBadge::BetaTester, "<color=#00ffff>[BETA]</color> "},
        {"beta tester", PlayerBadge::None, ""},
        {"Painter", PlayerBadge::Painter, "<color=#ff00ff>[PAINTER]</color> "},
        {"speedrunner", PlayerBadge::Speedrunner, "<color=#ffd700>[SPEEDRUNNER]</color> "},
        {"TO", PlayerBadge::TournamentOrganizer, "<color=#00ff00>[TO]</color> "},
        {"TournamentOrganizer", PlayerBadge::TournamentOrganizer, "<color=#00ff00>[TO]</color> "},
        {"None", PlayerBadge::None, ""},
        {"none", PlayerBadge::None, ""},
        {"", PlayerBadge::None, ""},
        {"\"Developer\"", PlayerBadge::None, ""},  // quotes are stripped by the load only
        {"DEV", PlayerBadge::None, ""},
        {"ТО", PlayerBadge::None, ""},  // Cyrillic letters never fold to ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BadgeManager::ParseBadge(c.text), c.badge) << c.text;
        EXPECT_EQ(BadgeManager::GetBadgeTag(c.text), c.tag) << c.text;
    }
}

TEST_F(BadgeManagerTest, TagsByValue) {
    EXPECT_EQ(BadgeManager::GetBadgeTagById(PlayerBadge::None), "");
    // 7 and -1 lie just outside the badge values 1 to 6 and get the same empty tag as None.
    EXPECT_EQ(BadgeManager::GetBadgeTagById(static_cast<PlayerBadge>(7)), "");
    EXPECT_EQ(BadgeManager::GetBadgeTagById(static_cast<PlayerBadge>(-1)), "");
    for (int value = 1; value <= 6; ++value) {
        const std::string tag = BadgeManager::GetBadgeTagById(static_cast<PlayerBadge>(value));
        // The opening "<color=#" is eight characters long, and the closing space keeps the tag
        // apart from the name after it.
        EXPECT_EQ(tag.substr(0, 8), "<color=#") << value;
        EXPECT_EQ(tag.back(), ' ') << value;
    }
}

TEST_F(BadgeManagerTest, LoadStripsQuotesAndFillsSessionAndManager) {
    struct Case {
        const char* user;
        std::optional<std::string> stored;
        std::string sessionText;
        PlayerBadge badge;
    };
    // The session keeps the outer spaces of " BETA " although the badge is recognised. An empty
    // and a missing badge both become the text "none".
    const Case cases[] = {
        {"quoted", "\"Developer\"", "Developer", PlayerBadge::Developer},
        {"spaced", " BETA ", " BETA ", PlayerBadge::BetaTester},
        {"upper", "TO", "TO", PlayerBadge::TournamentOrganizer},
        {"empty", "", "none", PlayerBadge::None},
        {"missing", std::nullopt, "none", PlayerBadge::None},
    };
    GameSession& session = Session();
    BadgeManager& manager = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // No row expects Painter, so a load that leaves the manager untouched fails even in the
        // rows that expect None.
        manager.localBadge = PlayerBadge::Painter;
        Load(c.user, c.stored);
        EXPECT_EQ(session.badge, c.sessionText);
        EXPECT_EQ(manager.localBadge, c.badge);
        // Each row signs up a new account, so the current one leaves first.
        cloud().Auth().SignOut();
    }
}

TEST_F(BadgeManagerTest, NotSignedInChangesNothingAndAFailureLeavesNoBadge) {
    GameSession& session = Session();
    session.badge = "painter";
    BadgeManager& manager = Manager();
    manager.localBadge = PlayerBadge::Painter;
    // Nobody is signed in yet: the load still completes, but keeps Painter.
    auto idle = BadgeManager::LoadBadgeStatic();
    ASSERT_TRUE(StepUntil([&] { return idle.IsReady(); }));
    EXPECT_EQ(manager.localBadge, PlayerBadge::Painter);

    SignUp("player");
    // The message "offline" given here returns at the end of the logged error.
    faults->Fail(CloudCall::Load, CloudErrorCode::Unreachable, "offline", 1);
    auto failed = manager.LoadBadge();
    ASSERT_TRUE(StepUntil([&] { return failed.IsReady(); }));
    // After a failure the manager drops to None, while the session keeps its earlier text.
    EXPECT_EQ(manager.localBadge, PlayerBadge::None);
    EXPECT_EQ(session.badge, "painter");
    EXPECT_TRUE(Logged("[BadgeManager] Ошибка загрузки бейджа: offline", LogLevel::Error));
}

TEST_F(BadgeManagerTest, SetBadgeKeepsTheTextAsGiven) {
    GameSession& session = Session();
    BadgeManager& manager = Manager();
    // The outer spaces stay in the session's text and are ignored only for the badge value.
    manager.SetBadge(" Speedrunner ");
    EXPECT_EQ(session.badge, " Speedrunner ");
    EXPECT_EQ(manager.localBadge, PlayerBadge::Speedrunner);
    EXPECT_EQ((*BadgeManager::Instance).Get(), &manager);
}

}  // namespace
}  // namespace sk::cataloguetest

/*
 * Drives the cloud core directly, without a network, against a real SQLite file in a temporary
 * folder: accounts, sessions, conditional saves, bans, caps, event rates, the write-ahead log and
 * failed opens. Most tests share a fixture that passes a fake clock to the core, so expiry and
 * rate windows are reached by advancing the clock and not by waiting. A test that needs other
 * limits changes the settings, resets the core and opens it again on the same file, in that order.
 * Refusals are checked by their code, and often also by reading the record back to see that
 * nothing changed.
 */
#include "platform/cloud/CloudServiceCore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

using testing::FakeClock;
using testing::kGoodPassword;
using testing::OpenCore;
using testing::QuickCoreSettings;
using testing::TempFolder;

class CloudServiceCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_ = QuickCoreSettings(folder_.path() / "cloud.db", &clock_);
        core_ = OpenCore(settings_);
        ASSERT_TRUE(core_);
    }

    // A helper that returns a value cannot use ASSERT, which needs a void function, so a failure
    // is recorded with EXPECT. The caller then gets an empty token, which the core treats as no
    // session.
    std::string SignUp(const std::string& user) {
        auto session = core_->SignUp(user, kGoodPassword);
        EXPECT_TRUE(session.ok()) << (session.ok() ? "" : session.error().message);
        return session.ok() ? session.value().token : std::string();
    }

    // Reads the database file directly, as someone with a copy of it would.
    std::string QueryText(const std::string& sql) {
        // A second connection to the same file, opened while the core still has it open. Each
        // column is followed by a newline, so a single value reads like "wal\n", and a NULL leaves
        // just the newline.
        sqlite3* db = nullptr;
        sqlite3_open((folder_.path() / "cloud.db").c_str(), &db);
        std::string out;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* sink, int columns, char** values, char**) {
                // The callback captures nothing, as it must convert to a plain C function pointer;
                // the output string comes in through the void pointer. Returning anything but 0
                // would abort the query.
                auto* text = static_cast<std::string*>(sink);
                for (int i = 0; i < columns; ++i)
                    *text += (values[i] ? values[i] : "") + std::string("\n");
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }

    // The order matters: the settings are built with a pointer to clock_, and the core is declared
    // last, so the fixture lets go of the core before the clock and the folder are destroyed.
    TempFolder folder_;
    FakeClock clock_;
    CloudCoreSettings settings_;
    std::shared_ptr<CloudServiceCore> core_;
};

TEST_F(CloudServiceCoreTest, AccountFailuresCarryTheirCodeAndMessage) {
    // Must exist before the table runs: the duplicate-name rows collide with it and the
    // wrong-password row needs a real account.
    SignUp("Taken_Name");
    struct Case {
        bool signUp;
        const char* user;
        const char* password;
        CloudErrorCode code;
        const char* fragment;
    };
    // Kept in a named variable because two rows store its c_str() pointer, which must stay valid
    // until the loop is done.
    const std::string tooLong(33, 'a');
    // A refused sign-up says what was wrong, while each refused sign-in gets the same code whether
    // the name is unknown, too long or the password is wrong, so the reply does not reveal which
    // names exist. "taken_name" is refused beside "Taken_Name" because names are unique regardless
    // of case.
    const Case cases[] = {
        {true, "ab", kGoodPassword, CloudErrorCode::InvalidUserName, "user name"},
        {true, "bad name", kGoodPassword, CloudErrorCode::InvalidUserName, "user name"},
        {true, tooLong.c_str(), kGoodPassword, CloudErrorCode::InvalidUserName, "user name"},
        {true, "fresh", "short1!", CloudErrorCode::InvalidPassword, "INVALID_PASSWORD"},
        {true, "fresh", "alllowercase1!", CloudErrorCode::InvalidPassword,
         "Password does not match requirements"},
        {true, "fresh", "NoDigits!!", CloudErrorCode::InvalidPassword, "INVALID_PASSWORD"},
        {true, "fresh", "NoSymbol123", CloudErrorCode::InvalidPassword, "INVALID_PASSWORD"},
        {true, "Taken_Name", kGoodPassword, CloudErrorCode::UserNameAlreadyExists,
         "already exists"},
        {true, "taken_name", kGoodPassword, CloudErrorCode::UserNameAlreadyExists,
         "UsernameAlreadyExists"},
        {false, "Taken_Name", "Wr0ng!Pass", CloudErrorCode::InvalidCredentials, "Invalid"},
        {false, "nobody", kGoodPassword, CloudErrorCode::InvalidCredentials, "Invalid"},
        {false, "Taken_Name", "", CloudErrorCode::InvalidCredentials, "Invalid"},
        {false, tooLong.c_str(), kGoodPassword, CloudErrorCode::InvalidCredentials, "Invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.signUp ? "sign-up " : "sign-in ") + c.user + " / " + c.password);
        auto result =
            c.signUp ? core_->SignUp(c.user, c.password) : core_->SignIn(c.user, c.password);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, static_cast<int>(c.code));
        // Only a fragment has to match, so the wording around it may change, but the fragment
        // itself must stay.
        EXPECT_NE(result.error().message.find(c.fragment), std::string::npos)
            << result.error().message;
    }
    // The wrong-credentials code is the one the sign-in screen tests for.
    EXPECT_EQ(static_cast<int>(CloudErrorCode::InvalidCredentials), 10000);
}

TEST_F(CloudServiceCoreTest, SignInMakesAnIndependentSessionOfTheSamePlayer) {
    auto first = core_->SignUp("pilot", kGoodPassword);
    ASSERT_TRUE(first.ok());
    // The name is matched without regard to case, but the session reports it as it was signed up:
    // "PILOT" finds the account and gets "pilot" back.
    auto second = core_->SignIn("PILOT", kGoodPassword);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value().playerId, first.value().playerId);
    EXPECT_EQ(second.value().userName, "pilot");
    EXPECT_NE(second.value().token, first.value().token);
    EXPECT_EQ(core_->VerifySession(first.value().token), first.value().playerId);
    EXPECT_EQ(core_->VerifySession(second.value().token), first.value().playerId);

    // Signing out ends this one token; the player's other session has to go on working.
    ASSERT_TRUE(core_->SignOut(first.value().token).ok());
    EXPECT_FALSE(core_->VerifySession(first.value().token).has_value());
    EXPECT_EQ(core_->VerifySession(second.value().token), first.value().playerId);
    auto resumed = core_->ResumeSession(first.value().token);
    ASSERT_FALSE(resumed.ok());
    EXPECT_TRUE(resumed.error().Is(CloudErrorCode::SessionExpired));
    EXPECT_FALSE(core_->VerifySession("").has_value());
    // An absurdly long token is answered like any unknown one, with no player.
    EXPECT_FALSE(core_->VerifySession(std::string(1000, 'x')).has_value());
}

TEST_F(CloudServiceCoreTest, AConditionalSaveLandsOnlyOnTheValuesItExpected) {
    auto token = SignUp("careful");
    ASSERT_TRUE(core_->Save(token, {{"coins", CloudValue(300)}}).ok());
    struct Case {
        const char* name;
        // Each key must hold exactly this value for the save to land. An empty CloudValue demands
        // that the key is absent.
        CloudValues expected;
        bool lands;
    };
    // The rows share one record, so their order counts. The first finds 300 and writes 250; the
    // second still expects 300 and conflicts. The third demands that coins be absent, which it is
    // not. The fourth looks at gems, which is absent, and writes 250 again. The last shows that
    // the kind counts too: the text "250" does not match the number 250.
    const Case cases[] = {
        {"the stored value", {{"coins", CloudValue(300)}}, true},
        {"an older value", {{"coins", CloudValue(300)}}, false},  // 250 is stored by then
        {"a missing key that is there", {{"coins", CloudValue()}}, false},
        {"a missing key that is missing", {{"gems", CloudValue()}}, true},
        {"a text where a number is", {{"coins", CloudValue("250")}}, false},
    };
    int written = 250;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = core_->LoadAll(token).value();
        auto result = core_->Save(token, {{"coins", CloudValue(written)}}, c.expected);
        EXPECT_EQ(result.ok(), c.lands);
        if (!c.lands) {
            EXPECT_TRUE(result.error().Is(CloudErrorCode::Conflict)) << result.error().message;
            // A conflict must leave the whole record as it was, not just the key that failed the
            // comparison.
            EXPECT_EQ(core_->LoadAll(token).value(), before);
        }
    }
}

TEST_F(CloudServiceCoreTest, SessionsExpireUnlessResumed) {
    auto a = core_->SignUp("runner", kGoodPassword).value();
    auto b = core_->SignIn("runner", kGoodPassword).value();
    // With a lifetime of L, session a is resumed at L - 10. After the next step the time is L +
    // 10: a is 20 seconds into its renewed lifetime, while b, never resumed, ran out 10 seconds
    // ago.
    clock_.Advance(settings_.sessionLifetimeSeconds - 10);
    auto resumed = core_->ResumeSession(a.token);
    ASSERT_TRUE(resumed.ok());
    EXPECT_EQ(resumed.value().playerId, a.playerId);
    EXPECT_EQ(resumed.value().userName, "runner");
    clock_.Advance(20);
    EXPECT_TRUE(core_->VerifySession(a.token).has_value());  // renewed by the resume
    EXPECT_FALSE(core_->VerifySession(b.token).has_value());
    // An expired session is refused with a code of its own on a data call, so a client can tell it
    // from never having signed in.
    auto load = core_->LoadAll(b.token);
    ASSERT_FALSE(load.ok());
    EXPECT_TRUE(load.error().Is(CloudErrorCode::SessionExpired));
}

TEST_F(CloudServiceCoreTest, RepeatedWrongPasswordsLockTheNameForAWhile) {
    SignUp("target");
    // Every failure up to and including the last permitted one is still answered as wrong
    // credentials; the refusal starts with the attempt after it.
    for (int i = 0; i < settings_.signIns.maxFailuresPerName; ++i)
        EXPECT_TRUE(
            core_->SignIn("target", "Wr0ng!Pass").error().Is(CloudErrorCode::InvalidCredentials));
    // The right password is used on purpose: while the name is locked, even that must not get
    // through.
    auto locked = core_->SignIn("target", kGoodPassword);
    ASSERT_FALSE(locked.ok());
    EXPECT_TRUE(locked.error().Is(CloudErrorCode::TooManyAttempts));
    // The lock message must not read as wrong credentials on the sign-in screen.
    EXPECT_EQ(locked.error().message.find("Invalid"), std::string::npos);
    EXPECT_EQ(locked.error().message.find("credential"), std::string::npos);
    // Advancing by exactly forgetSeconds is enough, so the lock has ended at that moment and not
    // one second later.
    clock_.Advance(settings_.signIns.forgetSeconds);
    EXPECT_TRUE(core_->SignIn("target", kGoodPassword).ok());
}

TEST_F(CloudServiceCoreTest, AnAttackersWrongPasswordsNeitherLockTheOwnerOutNorOutrunTheLimit) {
    SignUp("target");
    // The results are ignored because the later attempts may already be refused unchecked; what
    // counts is that this address has used up its failures.
    for (int i = 0; i < 11; ++i)
        core_->SignIn("target", "Wr0ng!Pass", "10.0.0.66");
    EXPECT_TRUE(core_->SignIn("target", kGoodPassword, "192.0.2.7").ok());
    // The same name and the same correct password as the line above, but from the address that
    // failed. Failures therefore count against the address they came from, and the owner elsewhere
    // can still sign in.
    auto slowed = core_->SignIn("target", kGoodPassword, "10.0.0.66");
    ASSERT_FALSE(slowed.ok());
    EXPECT_TRUE(slowed.error().Is(CloudErrorCode::TooManyAttempts));

    // Eight wrong passwords at once from a new address: no more than the limit are checked.
    settings_.signIns.maxFailuresPerName = 3;
    // The reset has to come first: assigning OpenCore's result directly would open a second core
    // on the file while the old one still held it.
    core_.reset();
    core_ = OpenCore(settings_);
    std::atomic<int> checked{0}, refused{0};
    std::vector<std::thread> attempts;
    for (int i = 0; i < 8; ++i)
        attempts.emplace_back([&] {
            // Each attempt must claim its place under the limit before its password is checked. If
            // failures were counted only after the check, all eight could pass the limit together;
            // with a limit of 3, exactly 3 are checked and 5 refused.
            auto result = core_->SignIn("target", "Wr0ng!Pass", "10.0.0.99");
            (result.error().Is(CloudErrorCode::InvalidCredentials) ? checked : refused)++;
        });
    // Every thread must be joined before the counters are read, and before the locals they capture
    // go out of scope.
    for (auto& attempt : attempts)
        attempt.join();
    EXPECT_EQ(checked.load(), 3);
    EXPECT_EQ(refused.load(), 5);
}

TEST_F(CloudServiceCoreTest, ASlowedSignInEndsOnTimeWhenTheWallClockStepsBack) {
    FakeClock steady;
    // Has to be set before the core is reopened. From here on the sign-in limit runs on this
    // clock, while clock_ remains the wall clock.
    settings_.monotonicClock = steady.Function();
    core_.reset();
    core_ = OpenCore(settings_);
    SignUp("target");
    for (int i = 0; i < settings_.signIns.maxFailuresPerName; ++i)
        core_->SignIn("target", "Wr0ng!Pass");
    ASSERT_FALSE(core_->SignIn("target", kGoodPassword).ok());
    clock_.Advance(-3600);  // the machine's clock is set back an hour
    // Only the steady clock moves forward. If the lock were timed by the wall clock, it would last
    // another 3600 seconds on top of forgetSeconds and the sign-in below would fail.
    steady.Advance(settings_.signIns.forgetSeconds);
    EXPECT_TRUE(core_->SignIn("target", kGoodPassword).ok());
}

TEST_F(CloudServiceCoreTest, StoresOnlyArgon2idHashesAndTokenDigests) {
    auto session = core_->SignUp("secretive", kGoodPassword).value();
    std::string hashes = QueryText("SELECT password_hash FROM players");
    // Calling rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(hashes.rfind("$argon2id$", 0), 0u) << hashes;
    // The cost parameters are part of the encoded hash: m is the memory in KiB, here 19456 / 1024
    // = 19 MiB, and t the number of passes. Changing the cost in the core means changing this line
    // too.
    EXPECT_NE(hashes.find("m=19456,t=2"), std::string::npos) << hashes;
    std::string everything = QueryText(
        "SELECT id || user_name || password_hash FROM players UNION ALL "
        "SELECT token_hash || player_id FROM sessions");
    EXPECT_EQ(everything.find(kGoodPassword), std::string::npos);
    // The token handed to the client must not appear in the file, so a copy of the database yields
    // no usable session.
    EXPECT_EQ(everything.find(session.token), std::string::npos);
    // WAL mode is recorded in the database file itself, which is why this separate connection can
    // see it.
    EXPECT_EQ(QueryText("PRAGMA journal_mode"), "wal\n");
    auto mode = std::filesystem::status(folder_.path() / "cloud.db").permissions();
    // Exactly mode 0600: the owner reads and writes, and nobody else has access. The mask leaves
    // the set-id and sticky bits out of the comparison.
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CloudServiceCoreTest, LoadsOnlyStoredKeysAndDeletesOne) {
    auto token = SignUp("keeper");
    CloudValues record{{"coins", CloudValue(0)},
                       {"playHours", CloudValue(0.5f)},
                       {"nickname", CloudValue("Keeper")},
                       {"boughtItems", CloudValue(std::vector<std::string>{"a", "b"})}};
    ASSERT_TRUE(core_->Save(token, record).ok());
    // A key that is not stored is left out of the reply instead of coming back empty. A stored 0
    // is a value like any other and is returned.
    auto some = core_->Load(token, {"coins", "missing", "nickname"}).value();
    EXPECT_EQ(some, (CloudValues{{"coins", CloudValue(0)}, {"nickname", CloudValue("Keeper")}}));
    EXPECT_EQ(core_->LoadAll(token).value(), record);
    ASSERT_TRUE(core_->Delete(token, "nickname").ok());
    // Deleting a key that does not exist succeeds, so a client can repeat a delete whose answer it
    // lost.
    ASSERT_TRUE(core_->Delete(token, "never-there").ok());
    EXPECT_TRUE(core_->Load(token, {"nickname"}).value().empty());
    // Another player sees none of it.
    auto other = SignUp("stranger");
    EXPECT_TRUE(core_->LoadAll(other).value().empty());
}

TEST_F(CloudServiceCoreTest, RecordSurvivesReopeningTheFile) {
    auto token = SignUp("durable");
    // Values that are easily mangled by a round trip through storage: nested JSON, and a text that
    // itself contains quotes and digits and must not return as the number 12 or lose its quotes.
    CloudValues record{{"level", CloudValue(7)},
                       {"outfits", *CloudValue::FromJson(R"({"outfits":[{"name":"x"}]})")},
                       {"badgeText", CloudValue("\"12\"")}};
    ASSERT_TRUE(core_->Save(token, record).ok());
    ASSERT_TRUE(core_->SetConfig("maintenance", CloudValue(true)).ok());
    core_.reset();
    core_ = OpenCore(settings_);
    ASSERT_TRUE(core_);
    // The token from before the reopening still works, so sessions are kept in the file and not
    // only in memory.
    EXPECT_EQ(core_->LoadAll(token).value(), record);
    EXPECT_EQ(core_->FetchConfig(), (CloudValues{{"maintenance", CloudValue(true)}}));
    EXPECT_TRUE(core_->SignIn("durable", kGoodPassword).ok());
}

TEST_F(CloudServiceCoreTest, OperatorKeysAreReadOnlyExceptTheOwnBanAndStartingValues) {
    // The operator keys at their neutral values, plus one ordinary key. A new profile writes all
    // of these in one save, so the core has to let exactly these values through.
    const CloudValues starting{{"isBanned", CloudValue(false)},
                               {"banReason", CloudValue("")},
                               {"badge", CloudValue("none")},
                               {"secretItems", CloudValue(std::vector<std::string>{})},
                               {"coins", CloudValue(0)}};
    struct Case {
        const char* name;
        // Makes the account set its own ban before the row's write, to test what a banned player
        // may still change.
        bool bansItselfFirst;
        CloudValues write;
        bool allowed;
        // Applies to refused rows that name no other code; rows that are allowed never look at it.
        CloudErrorCode refusal = CloudErrorCode::ReadOnlyKey;
    };
    // A player may move an operator key only toward a ban, never back. A reason is accepted
    // together with the ban but not alone, and the ban must be a real boolean. The starting values
    // are refused over a ban because they include isBanned = false, which would lift it. Saving
    // the ban again changes nothing and is allowed.
    const Case cases[] = {
        {"a new profile's starting values", false, starting, true},
        {"a badge of one's own choosing", false, {{"badge", CloudValue("developer")}}, false},
        {"hidden items",
         false,
         {{"secretItems", CloudValue(std::vector<std::string>{"gold"})}},
         false},
        {"a reason without a ban", false, {{"banReason", CloudValue("framed")}}, false},
        {"the own one-way ban",
         false,
         {{"isBanned", CloudValue(true)}, {"banReason", CloudValue("cheat")}},
         true},
        {"a ban given as text", false, {{"isBanned", CloudValue("true")}}, false},
        {"lifting the ban", true, {{"isBanned", CloudValue(false)}}, false},
        {"starting values over the ban", true, starting, false},
        {"rewriting the ban that stands", true, {{"isBanned", CloudValue(true)}}, true},
        {"other keys while banned",
         true,
         {{"coins", CloudValue(999999)}},
         false,
         CloudErrorCode::AccountBanned},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own account, so a ban set in one row cannot influence the next.
        std::string user = "player" + std::to_string(n++);
        auto token = SignUp(user);
        if (c.bansItselfFirst) {
            ASSERT_TRUE(core_->Save(token, {{"isBanned", CloudValue(true)}}).ok());
        }
        auto before = core_->LoadAll(token).value();
        auto result = core_->Save(token, c.write);
        EXPECT_EQ(result.ok(), c.allowed);
        if (!c.allowed) {
            EXPECT_TRUE(result.error().Is(c.refusal)) << result.error().message;
            EXPECT_EQ(core_->LoadAll(token).value(), before);  // nothing of the request landed
        }
    }
    auto token = SignUp("deleter");
    ASSERT_TRUE(core_->Save(token, starting).ok());
    // Deleting is refused even though the keys hold only their starting values; otherwise removing
    // isBanned would be a way to lift a ban.
    for (const char* key : {"isBanned", "banReason", "badge", "secretItems"})
        EXPECT_TRUE(core_->Delete(token, key).error().Is(CloudErrorCode::ReadOnlyKey)) << key;
    ASSERT_TRUE(core_->SetBadge("deleter", "youtuber").ok());
    EXPECT_EQ(core_->Load(token, {"badge"}).value().at("badge"), CloudValue("youtuber"));
    ASSERT_TRUE(core_->Ban("deleter", "spam").ok());
    ASSERT_TRUE(core_->Unban("deleter").ok());
    // Ban ended the player's session, so the record is read through the operator's call by player
    // id. Unban writes the neutral values back and leaves both keys in place.
    auto unbanned = core_->OperatorLoadAll(core_->FindPlayerId("deleter").value()).value();
    EXPECT_EQ(unbanned.at("isBanned"), CloudValue(false));
    EXPECT_EQ(unbanned.at("banReason"), CloudValue(""));
    EXPECT_TRUE(core_->Ban("nobody-here", "x").error().Is(CloudErrorCode::UnknownUser));
}

TEST_F(CloudServiceCoreTest, AnOperatorsBanEndsTheSessionsAndRefusesSignInWithItsReason) {
    auto old = core_->SignUp("cheater", kGoodPassword).value();
    auto other = core_->SignIn("cheater", kGoodPassword).value();
    ASSERT_TRUE(core_->Ban("cheater", "speed hack").ok());
    // The ban must reach every open session, not only the newest. VerifySession just stops naming
    // the player, while a save tells the client why.
    for (const auto& token : {old.token, other.token}) {
        EXPECT_FALSE(core_->VerifySession(token).has_value());
        auto save = core_->Save(token, {{"coins", CloudValue(999999)}});
        ASSERT_FALSE(save.ok());
        EXPECT_TRUE(save.error().Is(CloudErrorCode::AccountBanned));  // told apart from a lapse
        // The message is the shared prefix followed by the reason exactly as it was given to Ban.
        EXPECT_EQ(save.error().message, std::string(kBannedPrefix) + "speed hack");
        EXPECT_FALSE(core_->ResumeSession(token).ok());
    }
    auto refused = core_->SignIn("cheater", kGoodPassword);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().Is(CloudErrorCode::AccountBanned));
    EXPECT_EQ(refused.error().message, std::string(kBannedPrefix) + "speed hack");
    // A wrong password does not tell that the account is banned.
    EXPECT_TRUE(
        core_->SignIn("cheater", "Wr0ng!Pass").error().Is(CloudErrorCode::InvalidCredentials));
    // Read by player id, since no session is left. The missing key shows that the refused saves
    // wrote nothing.
    auto record = core_->OperatorLoadAll(old.playerId).value();
    EXPECT_FALSE(record.contains("coins"));

    ASSERT_TRUE(core_->Unban("cheater").ok());
    // A new sign-in is made for the save below; this test does not rely on the old tokens working
    // again after the ban is lifted.
    auto back = core_->SignIn("cheater", kGoodPassword);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(core_->Save(back.value().token, {{"coins", CloudValue(5)}}).ok());
}

TEST_F(CloudServiceCoreTest, RevokingAnAccountsSessionsEndsThemAll) {
    auto first = core_->SignUp("revoked", kGoodPassword).value();
    auto second = core_->SignIn("revoked", kGoodPassword).value();
    // A second account that must keep its session, to show that the revocation is limited to the
    // named player.
    auto bystander = core_->SignUp("bystander", kGoodPassword).value();
    ASSERT_TRUE(core_->RevokeSessions("revoked").ok());
    EXPECT_FALSE(core_->VerifySession(first.token).has_value());
    EXPECT_FALSE(core_->VerifySession(second.token).has_value());
    EXPECT_TRUE(core_->VerifySession(bystander.token).has_value());
    EXPECT_TRUE(core_->SignIn("revoked", kGoodPassword).ok());  // not a ban
    // An unknown name is an error and not a silent success, so an operator notices a mistyped one.
    EXPECT_TRUE(core_->RevokeSessions("nobody-at-all").error().Is(CloudErrorCode::UnknownUser));
}

TEST_F(CloudServiceCoreTest, RequestsBeyondTheCapsAreRefusedWhole) {
    settings_.limits.maxKeysPerPlayer = 5;
    core_.reset();
    core_ = OpenCore(settings_);
    auto token = SignUp("greedy");
    // Taken after the reopening, because the reference belongs to the current core and must not be
    // used once that core is gone.
    const auto& limits = core_->limits();
    CloudValues tooMany;
    // The <= is deliberate: it makes one key more than a request may carry.
    for (std::size_t i = 0; i <= limits.maxKeysPerRequest; ++i)
        tooMany.emplace("k" + std::to_string(i), CloudValue(1));
    std::vector<std::string> manyKeys;
    for (const auto& [key, value] : tooMany)
        manyKeys.push_back(key);
    CloudValues full;
    // Six keys for a record that may hold five. They fit into one request, so only the cap on the
    // record can refuse them.
    for (int i = 0; i < 6; ++i)
        full.emplace("slot" + std::to_string(i), CloudValue(i));

    struct Case {
        const char* name;
        CloudStatus result;
        CloudErrorCode code;
    };
    // The calls run while this array is being built, in row order; the loop below only looks at
    // their results. All of them have finished before the first check.
    const Case cases[] = {
        {"too many keys", core_->Save(token, tooMany), CloudErrorCode::RequestTooLarge},
        {"value too large",
         core_->Save(token, {{"big", CloudValue(std::string(limits.maxValueBytes, 'x'))}}),
         CloudErrorCode::RequestTooLarge},
        {"key with a space", core_->Save(token, {{"a b", CloudValue(1)}}),
         CloudErrorCode::BadRequest},
        {"empty key", core_->Save(token, {{"", CloudValue(1)}}), CloudErrorCode::BadRequest},
        {"key too long", core_->Save(token, {{std::string(256, 'k'), CloudValue(1)}}),
         CloudErrorCode::BadRequest},
        {"record full", core_->Save(token, full), CloudErrorCode::StoreFull},
        {"no session", core_->Save("", {{"a", CloudValue(1)}}), CloudErrorCode::NotSignedIn},
        {"unknown session", core_->Save("forged", {{"a", CloudValue(1)}}),
         CloudErrorCode::SessionExpired},
        {"delete bad key", core_->Delete(token, "../x"), CloudErrorCode::BadRequest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.result.ok());
        EXPECT_TRUE(c.result.error().Is(c.code)) << c.result.error().message;
    }
    // The cap on keys per request holds for reading as well as for writing.
    EXPECT_TRUE(core_->Load(token, manyKeys).error().Is(CloudErrorCode::RequestTooLarge));
    // Nothing landed from any row, not even the five of six slots that would have fitted: a
    // request is applied whole or not at all.
    EXPECT_TRUE(core_->LoadAll(token).value().empty());
    // Exactly at the caps is fine.
    full.erase("slot5");
    // Five keys exactly fill the record. The next save replaces slot0 and adds no key, so it is
    // accepted. A text counts with its two quotes: under a limit of 100, 98 characters come to 100
    // and fit, while 100 characters come to 102, as in the refused row above.
    EXPECT_TRUE(core_->Save(token, full).ok());
    EXPECT_TRUE(
        core_->Save(token, {{"slot0", CloudValue(std::string(limits.maxValueBytes - 2, 'x'))}})
            .ok());
}

TEST_F(CloudServiceCoreTest, EventsAreKeptWithTheVerifiedPlayer) {
    auto token = SignUp("reporter");
    auto playerId = core_->VerifySession(token).value();
    // The reporter_id is whatever the client claims. It is kept as an ordinary parameter and has
    // no influence on the player id stored with the event.
    std::vector<AnalyticsEvent> batch{
        {"player_report", {{"reporter_id", CloudValue("me")}, {"report_reason", CloudValue("")}}},
        {"Currency", {{"Currency", CloudValue(250)}}},
    };
    EXPECT_EQ(core_->RecordEvents(token, batch).value(), 2);
    // Events are also accepted without a session; they are stored with an empty player id.
    EXPECT_EQ(core_->RecordEvents("", {{"BuyGood", {{"goodId", CloudValue("hat_1")}}}}).value(), 1);
    auto all = core_->ListEvents();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "player_report");
    EXPECT_EQ(all[0].playerId, playerId);
    EXPECT_EQ(all[0].parameters.at("report_reason"), CloudValue(""));
    EXPECT_EQ(all[1].parameters.at("Currency"), CloudValue(250));
    EXPECT_EQ(all[2].playerId, "");
    // The filter compares the event's name, so it picks the second event of the batch and not the
    // one that merely came first.
    auto reports = core_->ListEvents(std::string("Currency"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Currency");

    EXPECT_TRUE(
        core_->RecordEvents(token, {{"bad name", {}}}).error().Is(CloudErrorCode::BadRequest));
    CloudValues tooMany;
    for (int i = 0; i < 40; ++i)
        tooMany.emplace("p" + std::to_string(i), CloudValue(i));
    EXPECT_TRUE(
        core_->RecordEvents(token, {{"ok", tooMany}}).error().Is(CloudErrorCode::RequestTooLarge));
    // Still the three from before, so neither refused batch left an event behind.
    EXPECT_EQ(core_->ListEvents().size(), 3u);
}

TEST_F(CloudServiceCoreTest, EventFloodsAreHeldToTheirRatesAndTheTableToItsCaps) {
    // Lowered so that the flood below goes well past both caps, the one on the number of events
    // and the one on their bytes.
    settings_.limits.maxStoredEvents = 300;
    settings_.limits.maxStoredEventBytes = 2u * 1024u * 1024u;
    core_.reset();
    core_ = OpenCore(settings_);
    const auto& limits = core_->limits();
    const AnalyticsEvent big{"flood", {{"payload", CloudValue(std::string(15000, 'x'))}}};
    const AnalyticsEvent small{"Currency", {{"Currency", CloudValue(1)}}};

    // Without a session: a few per address, then refused until the next minute.
    std::size_t anonymous = 0;
    // The fake clock stands still during this loop, so all 50 attempts fall into the same minute
    // and the accepted ones must come to exactly the limit.
    for (int i = 0; i < 50; ++i)
        if (core_->RecordEvents("", {small}, "10.0.0.66").ok())
            ++anonymous;
    EXPECT_EQ(anonymous, limits.maxAnonymousEventsPerMinute);
    EXPECT_TRUE(
        core_->RecordEvents("", {small}, "10.0.0.66").error().Is(CloudErrorCode::TooManyAttempts));
    EXPECT_TRUE(core_->RecordEvents("", {small}, "10.0.0.67").ok());

    // A signed-in player's flood of large events stops at its byte budget.
    auto token = SignUp("flooder");
    std::size_t accepted = 0;
    // Offers 100 * 15000 = 1,500,000 payload bytes within a single minute of the fake clock. How
    // many get in depends on the byte budget, so the checks ask only for some, and for no more
    // than the budget.
    for (int i = 0; i < 100; ++i)
        if (core_->RecordEvents(token, {big}, "10.0.0.70").ok())
            ++accepted;
    EXPECT_LE(accepted * 15000, limits.maxEventBytesPerMinute);
    EXPECT_GT(accepted, 0u);

    // Many players over many minutes: the table keeps the newest within its caps.
    for (int minute = 0; minute < 4; ++minute) {
        // Opens a new rate window each round. Without it the limits per minute would refuse the
        // events before the table could reach its caps.
        clock_.Advance(60);
        for (int p = 0; p < 3; ++p) {
            auto player = SignUp("p" + std::to_string(minute) + "x" + std::to_string(p));
            // In all 4 * 3 * 30 = 360 large events are offered, about 5.4 million payload bytes
            // against a cap of 2 MiB. Some may be refused by the rates, which is why the results
            // are ignored.
            for (int i = 0; i < 30; ++i)
                core_->RecordEvents(player, {big}, "198.51.100." + std::to_string(p));
        }
    }
    // The requested count is far above the cap of 300, so a short list shows what the table holds
    // and not where the listing stopped.
    auto kept = core_->ListEvents(std::nullopt, 100000);
    std::size_t bytes = 0;
    // Counts just the one parameter each event carries, without its name or other fields, so the
    // sum is a lower bound on what is stored.
    for (const auto& event : kept)
        bytes += event.parameters.at(event.name == "flood" ? "payload" : "Currency").Text().size();
    EXPECT_LE(kept.size(), limits.maxStoredEvents);
    EXPECT_LE(bytes, limits.maxStoredEventBytes);
    // The listing runs from the oldest to the newest, so a first id above 1 means that the
    // earliest event has been dropped.
    EXPECT_GT(kept.front().id, 1);  // the oldest went first
    // The files stay near the caps: room freed by dropped events is used again.
    const auto file = [&](const char* suffix) {
        // If the size cannot be read, file_size returns the largest possible number, so a missing
        // file fails the checks below instead of passing them.
        std::error_code ignored;
        return std::filesystem::file_size(folder_.path() / ("cloud.db" + std::string(suffix)),
                                          ignored);
    };
    // The allowance is 2 * 2 MiB + 512 KiB = 4.5 MiB. Without reuse of freed pages the file would
    // keep growing with every event ever accepted.
    EXPECT_LE(file(""), 2 * limits.maxStoredEventBytes + 512u * 1024u);
    EXPECT_LE(file("-wal"), settings_.maxLogBytes);
    // Saves and sign-ins still work.
    EXPECT_TRUE(core_->Save(token, {{"coins", CloudValue(1)}}).ok());
    EXPECT_TRUE(core_->SignIn("flooder", kGoodPassword).ok());
}

TEST_F(CloudServiceCoreTest, SpendsFromEightSessionsAtOnceAllCountAndNeverGoBelowZero) {
    constexpr int kSessions = 8, kEach = 15;
    std::vector<std::string> tokens{SignUp("spender")};
    // Starts at 1 because the sign-up already gave the first token. All eight sessions belong to
    // one player and so share one balance.
    for (int s = 1; s < kSessions; ++s)
        tokens.push_back(core_->SignIn("spender", kGoodPassword).value().token);
    // 8 * 15 - 5 = 115 coins for 120 attempts, so exactly 115 spends must succeed and 5 must find
    // the balance at zero.
    ASSERT_TRUE(core_->Save(tokens[0], {{"coins", CloudValue(kSessions * kEach - 5)}}).ok());
    // Each reads the balance and spends one on the condition that it is unchanged; saves of one
    // group are checked against the writes before them in that group.
    std::atomic<int> spent{0}, refusedAtZero{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < kSessions; ++s)
        threads.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                // Repeats until this one spend is settled. A conflict means that another session
                // changed the balance in between, so the total still moves toward zero and the
                // loop ends.
                for (;;) {
                    auto coins = core_->Load(tokens[s], {"coins"}).value().at("coins");
                    if (coins.AsInt() <= 0) {
                        ++refusedAtZero;
                        break;
                    }
                    // The balance just read is passed as the expected value. Without it, two
                    // sessions that both read 10 would both write 9, and one of the two spends
                    // would be lost.
                    auto saved = core_->Save(tokens[s], {{"coins", CloudValue(coins.AsInt() - 1)}},
                                             {{"coins", coins}});
                    if (saved) {
                        ++spent;
                        break;
                    }
                    // Conflict is the one refusal that may be retried; anything else would repeat
                    // forever. A failed ASSERT leaves only this thread's function, not the test.
                    ASSERT_TRUE(saved.error().Is(CloudErrorCode::Conflict))
                        << saved.error().message;
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(spent.load(), kSessions * kEach - 5);
    EXPECT_EQ(refusedAtZero.load(), 5);
    EXPECT_EQ(core_->Load(tokens[0], {"coins"}).value().at("coins"), CloudValue(0));
}

TEST_F(CloudServiceCoreTest, TheWriteAheadLogStaysUnderItsLimitThroughABurstOfSaves) {
    // The burst writes at least 4 * 400 * 900 = 1,440,000 bytes, more than five times this limit
    // of 262,144, so the log has to be emptied and reused several times along the way.
    settings_.maxLogBytes = 256u * 1024u;
    core_.reset();
    core_ = OpenCore(settings_);
    constexpr int kWriters = 4, kEach = 400;
    std::vector<std::string> tokens;
    for (int w = 0; w < kWriters; ++w)
        tokens.push_back(SignUp("logger" + std::to_string(w)));
    const auto wal = folder_.path() / "cloud.db-wal";
    std::atomic<std::uintmax_t> largest{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                // Twenty map keys are rewritten in turn, so the record stays small while the log
                // receives a new value with every save.
                CloudValues values{
                    {"coins", CloudValue(i)},
                    {"map" + std::to_string(i % 20), CloudValue(std::string(900, 'm'))}};
                if (!core_->Save(tokens[w], values))
                    ++failed;
                std::error_code ignored;
                // Measured after each save and from every writer, while the others are still busy,
                // because a check at the end would miss a peak in between. A failed query returns
                // a huge number, so the error is tested before the size is used.
                std::uintmax_t size = std::filesystem::file_size(wal, ignored);
                if (!ignored && size > largest)
                    largest = size;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failed.load(), 0);
    // Shows that the log was really seen with content; otherwise the upper bound below would hold
    // trivially.
    EXPECT_GT(largest.load(), 0u);
    EXPECT_LE(largest.load(), settings_.maxLogBytes);
    // Each writer counts from 0 to 399 in its own account, so the last value must be kEach - 1.
    EXPECT_EQ(core_->Load(tokens[3], {"coins"}).value().at("coins"), CloudValue(kEach - 1));
}

// Does without the fixture, which would open a working core first. Each row puts something
// unusable where the store file should be.
TEST(CloudServiceCoreOpenTest, AnUnreadableStoreFileIsReportedAndLeftAlone) {
    TempFolder folder;
    struct Case {
        const char* name;
        // Creates the obstacle inside the given folder and returns the path to open.
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& dir) {
             auto file = dir / "garbage.db";
             // The bytes lack SQLite's file header. The stream is a temporary, so it is flushed
             // and closed at the end of this statement, before the path is returned.
             std::ofstream(file) << std::string(8192, 'g');
             return file;
         }},
        {"a folder in its place",
         [](const std::filesystem::path& dir) {
             auto file = dir / "folder.db";
             std::filesystem::create_directories(file);
             return file;
         }},
        {"a missing parent folder",
         [](const std::filesystem::path& dir) { return dir / "missing" / "cloud.db"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = c.make(folder.path());
        std::error_code ignored;
        // For the missing path both size queries fail and return the same largest number, so the
        // comparison at the end also shows that no file was created there.
        auto sizeBefore = std::filesystem::file_size(file, ignored);
        // Calls Open itself and not the OpenCore helper, because the error it returns is what is
        // being checked.
        auto core = CloudServiceCore::Open(QuickCoreSettings(file));
        ASSERT_FALSE(core.ok());
        EXPECT_TRUE(core.error().Is(CloudErrorCode::Internal));
        EXPECT_NE(core.error().message.find("cannot"), std::string::npos) << core.error().message;
        EXPECT_EQ(std::filesystem::file_size(file, ignored), sizeBefore);  // nothing overwritten
    }
}

}  // namespace
}  // namespace sk

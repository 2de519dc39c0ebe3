/*
 * Runs operator commands in-process against a new store in a temporary folder and checks three
 * things: the exit code, the printed text, and what the core then holds. Commands and direct core
 * calls share one core, so a test can set up accounts through the core and read a command's effect
 * back from it.
 */
#include "platform/cloud/CloudAdmin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

using testing::kGoodPassword;

class CloudAdminTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_ = testing::OpenCore(testing::QuickCoreSettings(folder_.path() / "cloud.db"));
        ASSERT_TRUE(core_);
    }
    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so a check sees the output of the latest command alone.
        out_.str("");
        err_.str("");
        return CloudAdmin::Run(*core_, args, out_, err_);
    }

    // Declared before the core, and so destroyed after it: the test lets go of the store before
    // its folder object goes.
    testing::TempFolder folder_;
    std::shared_ptr<CloudServiceCore> core_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CloudAdminTest, ConfigValuesKeepTheTypeTheOperatorMeant) {
    struct Case {
        const char* text;
        bool json;
        const char* stored;
    };
    // Text becomes a number only where the number would print the same again: 2.5 does, but 1.20
    // would lose its zero and 007 its leading ones, so they stay strings. Text marked as JSON that
    // doesn't parse is kept as a string too.
    const Case cases[] = {
        {"true", false, "true"},
        {"false", false, "false"},
        {"3", false, "3"},
        {"2.5", false, "2.5"},
        {"1.20", false, "\"1.20\""},
        {"007", false, "\"007\""},
        {"1.0.3", false, "\"1.0.3\""},
        {"Доступно", false, "\"Доступно\""},
        {"{\"a\":1}", true, "{\"a\":1}"},
        {"not json", true, "\"not json\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CloudAdmin::ParseConfigValue(c.text, c.json).ToJson(), c.stored);
    }
    EXPECT_EQ(Run({"config-set", "maintenance", "true"}), 0);
    EXPECT_EQ(Run({"config-set", "latestVersion", "1.20"}), 0);
    EXPECT_EQ(Run({"config-list"}), 0);
    // Sorted by key, not by time of setting: maintenance was set first but is listed last.
    EXPECT_EQ(out_.str(), "latestVersion = \"1.20\"\nmaintenance = true\n");
    EXPECT_EQ(Run({"config-remove", "maintenance"}), 0);
    EXPECT_EQ(core_->FetchConfig().count("maintenance"), 0u);
    EXPECT_EQ(Run({"config-set", "bad key", "1"}), 1);
    EXPECT_NE(err_.str().find("Invalid key"), std::string::npos);
}

TEST_F(CloudAdminTest, BansBadgesAndRecordsActOnTheNamedAccount) {
    auto token = core_->SignUp("villain", kGoodPassword).value().token;
    // The words after the name are joined with a space into one reason, "aim bot".
    EXPECT_EQ(Run({"ban", "villain", "aim", "bot"}), 0);
    const std::string playerId = core_->FindPlayerId("villain").value();
    auto record = core_->OperatorLoadAll(playerId).value();
    EXPECT_EQ(record.at("isBanned"), CloudValue(true));
    EXPECT_EQ(record.at("banReason"), CloudValue("aim bot"));
    EXPECT_EQ(Run({"badge", "villain", "developer"}), 0);
    EXPECT_EQ(Run({"record", "villain"}), 0);
    EXPECT_NE(out_.str().find("badge = \"developer\""), std::string::npos);
    EXPECT_NE(out_.str().find("isBanned = true"), std::string::npos);
    EXPECT_EQ(Run({"unban", "villain"}), 0);
    // Unbanning leaves the field in the record as false; at() would throw if it were gone.
    EXPECT_EQ(core_->OperatorLoadAll(playerId).value().at("isBanned"), CloudValue(false));
    EXPECT_FALSE(core_->VerifySession(token).has_value());  // the ban ended the session for good

    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* message;
    };
    // Exit 1 is a well-formed command that could not be carried out, such as one for an unknown
    // user; exit 2 is a command line that can't be used, with no command at all among the cases.
    const Case failures[] = {
        {{"ban", "nobody", "x"}, 1, "No such user"},
        {{"ban", "villain"}, 2, "missing arguments"},
        {{"launch"}, 2, "unknown command"},
        {{"events", "--limit", "many"}, 2, "--limit"},
        {{}, 2, "commands:"},
    };
    for (const auto& c : failures) {
        EXPECT_EQ(Run(c.args), c.exit);
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
}

TEST_F(CloudAdminTest, ListsEventsOldestFirstAndByName) {
    auto token = core_->SignUp("buyer", kGoodPassword).value().token;
    std::string playerId = core_->VerifySession(token).value();
    // The Currency event lies between the two purchases, so the name filter has to skip it and
    // still go on to the second.
    ASSERT_TRUE(core_
                    ->RecordEvents(token, {{"BuyGood", {{"goodId", CloudValue("hat_1")}}},
                                           {"Currency", {{"Currency", CloudValue(90)}}},
                                           {"BuyGood", {{"goodId", CloudValue("car_2")}}}})
                    .ok());
    EXPECT_EQ(Run({"events", "--name", "BuyGood"}), 0);
    std::string listed = out_.str();
    auto first = listed.find("{\"goodId\":\"hat_1\"}");
    auto second = listed.find("{\"goodId\":\"car_2\"}");
    // Both must be found before their positions are compared, since npos as the second would pass
    // the order check.
    ASSERT_NE(first, std::string::npos) << listed;
    ASSERT_NE(second, std::string::npos) << listed;
    EXPECT_LT(first, second);
    EXPECT_EQ(listed.find("Currency"), std::string::npos);
    EXPECT_NE(listed.find(playerId + " BuyGood"), std::string::npos);
    EXPECT_EQ(Run({"events", "--limit", "1"}), 0);
    // Copied once, because str() returns a new string at each call and count needs both iterators
    // from the same one.
    const std::string one = out_.str();
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1);
    // The limit keeps the oldest event, hat_1, not the newest.
    EXPECT_NE(one.find("hat_1"), std::string::npos);
}

}  // namespace
}  // namespace sk

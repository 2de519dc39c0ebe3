/*
 * Checks the command line parser without starting a server. Accepted lines are compared field by
 * field, and refused ones must yield no options and a message that contains a telling fragment.
 */
#include "app/cloudserver/CloudServerOptions.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// The defaults meet the worker rule below with nothing to spare: 64 threads against twice 32
// connections. Lowering the one or raising the other breaks this test.
TEST(CloudServerOptionsTest, DefaultsServeOnLoopback) {
    std::string error;
    auto options = CloudServerOptions::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->admin);
    EXPECT_EQ(options->bindAddress, "127.0.0.1");
    EXPECT_EQ(options->port, CloudServerOptions::kDefaultPort);
    EXPECT_EQ(options->hashMemoryMiB, 19u);
    EXPECT_EQ(options->hashOps, 2u);
    // Enough workers and a short request deadline, so slow peers cannot hold them all.
    EXPECT_GE(options->threads, 2 * options->maxConnections);
    EXPECT_LE(options->requestTimeoutSeconds, 10);

    options = CloudServerOptions::Parse(
        {"--port", "8080", "--db", "/tmp/x.db", "--bind", "0.0.0.0", "--hash-memory-mib", "64"},
        error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->port, 8080);
    EXPECT_EQ(options->database, "/tmp/x.db");
    EXPECT_EQ(options->bindAddress, "0.0.0.0");
    EXPECT_EQ(options->hashMemoryMiB, 64u);
    // Zero is the lowest port accepted, so this also guards the lower bound.
    EXPECT_EQ(CloudServerOptions::Parse({"--port", "0"}, error)->port, 0);  // any free port
}

TEST(CloudServerOptionsTest, AdminTakesTheRestAsTheCommand) {
    std::string error;
    // The server has no --name option and would refuse it, so its arrival in adminArgs shows that
    // parsing stopped at "ban".
    auto options =
        CloudServerOptions::Parse({"admin", "--db", "s.db", "ban", "bob", "--name", "x"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->admin);
    EXPECT_EQ(options->database, "s.db");
    EXPECT_EQ(options->adminArgs, (std::vector<std::string>{"ban", "bob", "--name", "x"}));
}

TEST(CloudServerOptionsTest, RefusesBadCommandLinesWithAReason) {
    // The fragment is a part of the message that must appear, which leaves the rest of the wording
    // free to change.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The numeric cases sit outside their ranges, except "12ab", which has trailing letters. In
    // the first admin case "config-list" is taken as the command and the database is what is
    // missing; in the second it is the other way round.
    const Case cases[] = {
        {{"--port", "-1"}, "--port"},
        {{"--port", "70000"}, "--port"},
        {{"--port", "12ab"}, "--port"},
        {{"--port"}, "needs a value"},
        {{"--hash-memory-mib", "8"}, "19"},
        {{"--hash-ops", "1"}, "--hash-ops"},
        {{"--threads", "0"}, "--threads"},
        {{"--verbose"}, "unknown option"},
        {{"admin", "config-list"}, "--db"},
        {{"admin", "--db", "s.db"}, "command"},
        {{"--max-connections", "0"}, "--max-connections"},
        {{"--request-timeout", "0"}, "--request-timeout"},
        {{"--request-timeout", "1000"}, "--request-timeout"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(CloudServerOptions::Parse(c.args, error).has_value());
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sk

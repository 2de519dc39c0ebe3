/*
 * Checks that a full log drops its oldest entries first, and that level filters, listeners and
 * counts pick out the right lines.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(LogTest, KeepsNewestEntriesOnceFull) {
    Log log("", 3);
    for (int i = 0; i < 5; ++i) log.Info("line " + std::to_string(i));
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.front().text, "line 2");
    EXPECT_EQ(entries.back().text, "line 4");
    EXPECT_FALSE(log.Contains("line 1"));
}

TEST(LogTest, ContainsRespectsLevelAndListenersSeeEveryLine) {
    Log log;
    std::vector<LogLevel> seen;
    int id = log.AddListener([&](const LogEntry& e) { seen.push_back(e.level); });
    log.Info("joined room");
    log.Warning("dropped call RPC_X");
    log.RemoveListener(id);
    // The listener is gone by now, so seen stays at two levels.
    log.Error("not seen by the listener");
    EXPECT_TRUE(log.Contains("RPC_X", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("joined", LogLevel::Warning));
    EXPECT_EQ(seen, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Warning}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace sk

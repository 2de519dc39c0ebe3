/*
 * Checks that SessionCache gives back only tokens of an allowed form and keeps them in a file that
 * its owner alone can read and write. The first test writes the file directly, to show that bad
 * content is refused on reading and not just in Store.
 */
#include "platform/cloud/SessionCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

TEST(SessionCacheTest, OnlyAWellFormedTokenIsReadBack) {
    testing::TempFolder folder;
    SessionCache cache(folder.path() / SessionCache::kFileName);
    struct Case {
        std::string content;
        bool valid;
    };
    // The last entry gives its length, 8, because a string built from the bare literal would end
    // at the NUL and look valid.
    const Case cases[] = {
        {"abcDEF_123-xyz\n", true},
        {"abcDEF_123-xyz", true},
        {"", false},
        {"\n", false},
        {"has space\n", false},
        {"semi;colon", false},
        {std::string(SessionCache::kMaxTokenBytes + 1, 'a'), false},
        {std::string("nul\0byte", 8), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 20));
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before Exists reads the file.
        std::ofstream(cache.file(), std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(cache.Exists(), c.valid);
    }
    EXPECT_FALSE(cache.Store("bad token"));
    ASSERT_TRUE(cache.Store("good_token"));
    EXPECT_EQ(cache.Load(), "good_token");
    ASSERT_TRUE(cache.Clear());
    EXPECT_FALSE(cache.Exists());
    EXPECT_TRUE(cache.Clear());  // nothing to remove is fine
}

TEST(SessionCacheTest, AStoredTokenIsPrivateAndReplacesTheOldOneWhole) {
    testing::TempFolder folder;
    // The nested folder doesn't exist yet, so Store has to create it.
    SessionCache cache(folder.path() / "nested" / SessionCache::kFileName);
    // The long token goes first: if the short one were written over it in place, 95 x's would be
    // left behind it.
    ASSERT_TRUE(cache.Store(std::string(100, 'x')));
    ASSERT_TRUE(cache.Store("short"));
    EXPECT_EQ(cache.Load(), "short");
    auto mode = std::filesystem::status(cache.file()).permissions() & std::filesystem::perms::all;
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(cache.file().string() + ".tmp"));
}

}  // namespace
}  // namespace sk

/*
 * Checks that Files keeps reads, writes and deletes inside its data folder and replaces files
 * whole. Tests work in a TempFolder and compare both the returned values and a full listing of the
 * folder, which exposes stray temp files as well as missing ones. A Log passed by pointer shows
 * which failures are reported and which outcomes count as normal.
 */
#include "platform/device/Files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/tests/TempFolder.h"

namespace sk {
namespace {

using testing::TempFolder;

// Lists files and folders at every depth, relative to the given folder, so a leftover temp file
// anywhere below it breaks an exact comparison.
std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    // Directory iteration has no defined order, so the names are sorted to make listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

struct NameCase {
    std::string name;
    bool safe;
};

TEST(FilesTest, NamesThatEscapeTheFolderAreRefused) {
    // The rules apply to each part between slashes, without resolving the path first: "maps/.." is
    // refused although it stays inside the folder, while "..." is an ordinary name. A part of 255
    // bytes passes and one of 256 fails. The explicit length 8 keeps the embedded zero byte;
    // without it the string would end at "nul", a harmless name.
    const std::vector<NameCase> cases = {
        {"cover.png", true},
        {"maps/My map.png", true},
        {"Карта 1.png", true},
        {".hidden", true},
        {"...", true},
        {std::string(255, 'n'), true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {".", false},
        {"../outside.txt", false},
        {"maps/../../outside.txt", false},
        {"maps/..", false},
        {"a/./b", false},
        {"a//b", false},
        {"trailing/", false},
        {"back\\slash", false},
        {"c:drive", false},
        {"line\nbreak", false},
        {std::string("nul\0byte", 8), false},
        {std::string(256, 'n'), false},
        {std::string(1100, 'a'), false},
    };
    TempFolder root;
    // The data folder sits one level below the root, so a write that escaped through
    // "../outside.txt" would land where the checks after the loop can see it.
    std::filesystem::path data = root.path() / "data";
    Log log;
    Files files(data, &log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files::IsSafeName(c.name), c.safe);
        EXPECT_EQ(files.Resolve(c.name).has_value(), c.safe);
        // The order counts here: the write creates the file that the read finds and the delete
        // removes, leaving nothing for the next case.
        EXPECT_EQ(files.WriteAllText(c.name, "x"), c.safe);
        EXPECT_EQ(files.ReadAllText(c.name).has_value(), c.safe);
        if (c.safe) {
            EXPECT_TRUE(files.Delete(c.name));
            EXPECT_FALSE(files.Exists(c.name));
        } else {
            // A refused name makes Delete return false, unlike a valid name with no file behind
            // it, which gives true.
            EXPECT_FALSE(files.Delete(c.name));
        }
    }
    // Nothing was written next to the data folder, and refusals were logged.
    EXPECT_EQ(FolderListing(root.path()).front(), "data");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "outside.txt"));
    EXPECT_TRUE(log.Contains("refused file name", LogLevel::Error));
}

TEST(FilesTest, RoundTripsBytesAndTextAndReplacesWholeFiles) {
    TempFolder root;
    Log log;
    // Neither "nested" nor "data" exists yet; the constructor has to create both levels.
    Files files(root.path() / "nested" / "data", &log);
    EXPECT_TRUE(std::filesystem::is_directory(files.dataFolder()));

    // Zero bytes, 10 and 13 would expose code that stops at a terminator or translates line ends.
    std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13, 0};
    ASSERT_TRUE(files.WriteAllBytes("covers/map.bin", bytes));
    EXPECT_EQ(files.ReadAllBytes("covers/map.bin"), bytes);
    // Five bytes replace eight, so an overwrite in place without truncation would leave old bytes
    // at the end.
    ASSERT_TRUE(files.WriteAllText("covers/map.bin", "short"));
    EXPECT_EQ(files.ReadAllText("covers/map.bin"), "short");
    // An empty file must read as an empty string, not as the missing value an absent file gives.
    ASSERT_TRUE(files.WriteAllText("empty.txt", ""));
    EXPECT_EQ(files.ReadAllText("empty.txt"), "");
    EXPECT_TRUE(files.Exists("empty.txt"));
    EXPECT_FALSE(files.Exists("covers"));  // a folder is not a file

    // No temp file is left behind by any write.
    EXPECT_EQ(FolderListing(files.dataFolder()),
              (std::vector<std::string>{"covers", "covers/map.bin", "empty.txt"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(FilesTest, MissingFileReadsAsNothingWithoutComplaint) {
    TempFolder root;
    Log log;
    Files files(root.path(), &log);
    EXPECT_FALSE(files.ReadAllBytes("nothing.bin").has_value());
    EXPECT_FALSE(files.Exists("nothing.bin"));
    // Deleting a missing file succeeds because the wanted state already holds.
    EXPECT_TRUE(files.Delete("nothing.bin"));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(FilesTest, FailedWriteLeavesTheOldFileAndNoTempFile) {
    TempFolder root;
    Log log;
    Files files(root.path(), &log);
    ASSERT_TRUE(files.WriteAllText("save.json", "old"));
    // A folder in the way of the target makes the final rename fail.
    std::filesystem::create_directories(root.path() / "blocked" / "inside");
    // A file cannot be renamed over a directory. The inner folder also keeps "blocked" from being
    // removed as an empty directory by the Delete below.
    EXPECT_FALSE(files.WriteAllText("blocked", "new"));
    EXPECT_FALSE(files.Delete("blocked"));
    // A file in the way of a parent folder makes the temp file impossible.
    EXPECT_FALSE(files.WriteAllText("save.json/child", "new"));
    EXPECT_EQ(files.ReadAllText("save.json"), "old");
    EXPECT_EQ(FolderListing(root.path()),
              (std::vector<std::string>{"blocked", "blocked/inside", "save.json"}));
    EXPECT_TRUE(log.Contains("cannot", LogLevel::Error));
}

TEST(FilesTest, ReadsAboveTheLimitAreRefused) {
    TempFolder root;
    Log log;
    Files files(root.path(), &log);
    ASSERT_TRUE(files.WriteAllText("big.txt", std::string(100, 'b')));
    EXPECT_TRUE(files.ReadAllText("big.txt", 100).has_value());
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99.
    EXPECT_FALSE(files.ReadAllText("big.txt", 99).has_value());
    EXPECT_TRUE(log.Contains("too large", LogLevel::Error));
}

TEST(FilesTest, TempFilesOfDeadWritersAreRemovedOnOpen) {
    TempFolder root;
    const std::string dead = ".sk-write.tmp-999999999-0-1";  // above any pid the kernel gives
    // This name carries the test's own process id, so its writer counts as alive and the file must
    // survive, as it could belong to a write in progress.
    const std::string live = ".sk-write.tmp-" + std::to_string(getpid()) + "-0-1";
    for (const auto& name : {dead, live, std::string("keep.txt")}) {
        std::ofstream(root.path() / name) << "partial";
    }
    // The cleanup happens in the constructor; nothing else is called before the folder is listed.
    Files files(root.path());
    EXPECT_EQ(FolderListing(root.path()), (std::vector<std::string>{live, "keep.txt"}));
}

}  // namespace
}  // namespace sk

/*
 * Checks that the sprite files match the icon names in use and that the build copies them
 * unchanged. The names come from the catalogue's JSON and from string literals in the content's
 * sources, gathered afresh by each test that needs them. One test guards that search, one decodes
 * each named picture, and one compares the copies byte for byte.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/device/Png.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored. A file that can't be opened gives an empty vector, not an
// error, so the tests check that a file exists before they read it.
std::vector<std::uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks objects and arrays to any depth, so an icon counts wherever it is nested. An "icon" that
// isn't a string adds no name itself but is still searched.
void CollectIcons(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (const auto it = node.find("icon"); it != node.end() && it->is_string())
            names.insert(it->get<std::string>());
        for (const auto& [key, value] : node.items())
            CollectIcons(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectIcons(value, names);
    }
}

// Every "icon" of the catalogue files and every icon name written in the
// content's code (tests aside).
std::set<std::string> UsedIconNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(SK_CATALOGUE_DATA_DIR)) {
        if (entry.path().extension() != ".json")
            continue;
        const auto bytes = ReadFile(entry.path());
        CollectIcons(nlohmann::json::parse(bytes.begin(), bytes.end()), names);
    }
    // The name must fill the whole literal: "icon_pistol" is found, while a bare "icon_" joined to
    // an id at run time is not. Group 1 is the name without its quotes.
    const std::regex literal("\"((icon|cat)_[A-Za-z0-9_]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(SK_CONTENT_SOURCE_DIR)) {
        const fs::path& path = entry.path();
        if ((path.extension() != ".cpp" && path.extension() != ".h") ||
            path.string().find("/tests/") != std::string::npos)
            continue;
        const auto bytes = ReadFile(path);
        const std::string text(bytes.begin(), bytes.end());
        // The iterator points into text and literal, so both must be named objects that outlive
        // the loop.
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
            names.insert((*m)[1].str());
    }
    // CollectIcons keeps empty values too; one left here would send the sprite test looking for
    // ".png".
    names.erase("");
    return names;
}

TEST(SpriteFilesTest, TheNamesFoundCoverItemsCategoriesMapsAndTeams) {
    // Guards the search itself: an empty list would pass every check below.
    const std::set<std::string> names = UsedIconNames();
    // The map and team names don't fit the source pattern, so they can come only from the
    // catalogue files.
    for (const char* name :
         {"icon_pistol", "icon_hands", "icon_guard_robot", "cat_props", "map_Dust2", "team_a"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(SpriteFilesTest, EveryUsedIconIsASquareOf128WithClearAndSolidPixels) {
    for (const std::string& name : UsedIconNames()) {
        SCOPED_TRACE(name);
        const fs::path file = fs::path(SK_SPRITES_DIR) / (name + ".png");
        ASSERT_TRUE(fs::exists(file)) << file;
        std::string error;
        const auto image = Png::Decode(ReadFile(file), &error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_EQ(image->width, 128);
        EXPECT_EQ(image->height, 128);
        int clear = 0, solid = 0;
        // Starts at the first pixel's alpha byte and steps over four bytes per pixel. Half-clear
        // pixels count for neither side. Of 16384 pixels, at least 1639 must be fully clear and
        // 328 fully solid.
        for (std::size_t i = 3; i < image->rgba.size(); i += 4) {
            clear += image->rgba[i] == 0 ? 1 : 0;
            solid += image->rgba[i] == 255 ? 1 : 0;
        }
        // The picture stands on a clear background and is not a speck.
        EXPECT_GT(clear, 128 * 128 / 10);
        EXPECT_GT(solid, 128 * 128 / 50);
    }
}

TEST(SpriteFilesTest, TheBuildCopiesEverySpriteWhereTheWindowReadsThem) {
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(SK_SPRITES_DIR)) {
        if (entry.path().extension() != ".png")
            continue;
        const fs::path copy = fs::path(SK_BUILD_SPRITES_DIR) / entry.path().filename();
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(ReadFile(copy), ReadFile(entry.path())) << copy;
        ++copied;
    }
    // With no sprites the loop would check nothing and pass.
    EXPECT_GT(copied, 0);
}

}  // namespace
}  // namespace sk

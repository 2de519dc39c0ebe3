/*
 * Checks the colour, hierarchy and component-copy helpers. Tests that log, build objects or
 * destroy them first open a scope on their own harness world, so nothing carries over between them
 * there. The copier table is the exception: it belongs to the process, and a type registered in
 * one test stays known in later ones.
 */
#include "core/utils/GeneralUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(GeneralUtilsTest, ColorToHexWritesThreeUpperCaseBytesAndDropsAlpha) {
    struct Case {
        Color32 color;
        const char* hex;
    };
    // Alpha differs between the rows to show it has no effect; 10 becomes "0A", which checks the
    // leading zero and the upper case.
    const Case cases[] = {
        {{255, 128, 0, 10}, "FF8000"},
        {{0, 0, 0, 255}, "000000"},
        {{255, 255, 255, 0}, "FFFFFF"},
        {{10, 171, 205, 255}, "0AABCD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralUtils::ColorToHex(c.color), c.hex);
}

TEST(GeneralUtilsTest, HexToColorReadsSixDigitsAndIgnoresTheRest) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    struct Case {
        const char* hex;
        Color expected;
        bool warns;
    };
    // Covers extra characters, lower case, one leading '#', and the refusals: too short, empty, a
    // letter beyond F, and a second '#', which is left in place and fails as a digit.
    const Case cases[] = {
        {"FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}, false},
        {"FF8000AA", {1.0f, 128 / 255.0f, 0.0f, 1.0f}, false},
        {"ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}, false},
        {"#0000FF", {0.0f, 0.0f, 1.0f, 1.0f}, false},
        {"00FF00", {0.0f, 1.0f, 0.0f, 1.0f}, false},
        {"FF80", Color::white, true},
        {"", Color::white, true},
        {"GG0000", Color::white, true},
        {"##FF0000", Color::white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // The log is shared by all rows, so a warning left from an earlier row would otherwise
        // count for this one.
        h.world().log().Clear();
        const Color got = GeneralUtils::HexToColor(c.hex);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, 1.0f);
        // The warning is what tells refused text from a real white, since both return the same
        // colour.
        EXPECT_EQ(h.world().log().Contains("HexToColor", LogLevel::Warning), c.warns);
    }
    // Round trip through the chat colour markup.
    EXPECT_EQ(GeneralUtils::ColorToHex(Color32(GeneralUtils::HexToColor("12AB7F"))), "12AB7F");
}

TEST(GeneralUtilsTest, SetLayerRecursivelyReachesEveryDescendant) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    GameObject& root = h.world().CreateGameObject("Root");
    GameObject& child = h.world().CreateGameObject("Child");
    GameObject& grandchild = h.world().CreateGameObject("Grandchild");
    GameObject& outside = h.world().CreateGameObject("Outside");
    child.transform().SetParent(&root.transform());
    grandchild.transform().SetParent(&child.transform());
    child.SetActive(false);  // inactive ones too
    GeneralUtils::SetLayerRecursively(root, 9);
    EXPECT_EQ(root.layer(), 9);
    EXPECT_EQ(child.layer(), 9);
    EXPECT_EQ(grandchild.layer(), 9);
    // An object outside the hierarchy keeps layer 0, the one it was created with.
    EXPECT_EQ(outside.layer(), 0);
}

TEST(GeneralUtilsTest, DestroyChildrenKeepsTheParentAndCopesWithNoChildren) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    GameObject& root = h.world().CreateGameObject("Root");
    // No children yet: the call must simply do nothing.
    GeneralUtils::DestroyChildren(root.transform());
    std::vector<Handle<GameObject>> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject& kid = h.world().CreateGameObject("Kid");
        kid.transform().SetParent(&root.transform());
        // Handles outlive their objects and report the destruction afterwards.
        kids.emplace_back(&kid);
    }
    GeneralUtils::DestroyChildren(root.transform());
    EXPECT_TRUE(kids[0]);  // at the end of the frame
    h.StepFrames(1);
    // Only after the frame has ended are the handles empty and the child count zero.
    for (auto& kid : kids)
        EXPECT_FALSE(kid);
    EXPECT_FALSE(root.destroyed());
    EXPECT_EQ(root.transform().childCount(), 0);
}

// The three fields are a number, a text and a handle, so the copy is checked for each kind.
class Gun : public MonoBehaviour {
public:
    int ammo = 30;
    std::string label = "gun";
    Handle<GameObject> target;
};
class Rifle : public Gun {
public:
    float zoom = 2.0f;
};
// Adds no fields; only its run-time type differs from Gun, which is enough to miss the table.
class Unregistered : public Gun {};

TEST(GeneralUtilsTest, CopyComponentAddsTheRunTimeTypeWithItsFields) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    // Needed because the copy below is made through a Gun reference, which registers Gun alone.
    GeneralUtils::RegisterCopyable<Rifle>();
    GameObject& source = h.world().CreateGameObject("Source");
    GameObject& destination = h.world().CreateGameObject("Destination");
    GameObject& aim = h.world().CreateGameObject("Aim");
    Rifle& rifle = source.AddComponent<Rifle>();
    rifle.ammo = 7;
    rifle.label = "rifle";
    rifle.zoom = 4.0f;
    rifle.target = &aim;

    // Hides the real type from the template, so T is Gun while typeid still finds Rifle.
    const Gun& asGun = rifle;
    Gun* copy = GeneralUtils::CopyComponent(asGun, destination);
    ASSERT_NE(copy, nullptr);
    auto* copied = dynamic_cast<Rifle*>(copy);
    // A copy cut down to Gun would fail here, and zoom would be lost.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(&copied->gameObject(), &destination);
    EXPECT_EQ(copied->ammo, 7);
    EXPECT_EQ(copied->label, "rifle");
    EXPECT_FLOAT_EQ(copied->zoom, 4.0f);
    // The handle is copied as it is: both components point to the same target, which is not
    // duplicated.
    EXPECT_EQ(copied->target.Get(), &aim);
    // The copy is a component of its own, with its own identity.
    EXPECT_NE(copied->GetInstanceID(), rifle.GetInstanceID());
    EXPECT_EQ(destination.GetComponent<Rifle>(), copied);

    // A sub-type nobody registered is refused rather than cut down to its base.
    Unregistered& odd = source.AddComponent<Unregistered>();
    const Gun& oddGun = odd;
    // Gun is registered by this call, yet the lookup asks for Unregistered, finds nothing and
    // returns nullptr with an error line.
    EXPECT_EQ(GeneralUtils::CopyComponent(oddGun, destination), nullptr);
    EXPECT_TRUE(h.world().log().Contains("CopyComponent", LogLevel::Error));
}

}  // namespace
}  // namespace sk

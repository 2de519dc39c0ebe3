/*
 * Checks the transform hierarchy against poses worked out by hand. The fixture builds a parent
 * that is moved, turned and scaled, with one child under it, and the tests read world values
 * through that chain, change parents and sibling order, or move a lone object. The numbers in one
 * test build on each other, so a changed step shifts the expected values after it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Compares each component on its own within 1e-4, since rotations leave small rounding errors;
// what names the failed check in the output.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        harness_.Run(0, [&] {
            parent_ = &GameObject::Create("parent").transform();
            child_ = &GameObject::Create("child").transform();
            parent_->SetPosition({10, 0, 0});
            parent_->SetRotation(Quaternion::Euler(0, 90, 0));  // forward becomes right
            parent_->SetLocalScale({2, 2, 2});
            // With false the child keeps its local values instead of its world pose; its local
            // position is then set in the parent's space.
            child_->SetParent(parent_, false);
            // World position: (0,0,1) scaled by 2 is (0,0,2), turned 90 degrees about Y it is
            // (2,0,0), and moved by the parent's position it is (12,0,0).
            child_->SetLocalPosition({0, 0, 1});
        });
    }
    testing::WorldHarness harness_;
    // The objects belong to the harness's world; these pointers only refer to them.
    Transform* parent_ = nullptr;
    Transform* child_ = nullptr;
};

TEST_F(TransformTest, WorldValuesComposeDownTheChain) {
    ExpectNear(child_->position(), {12, 0, 0}, "position");
    ExpectNear(child_->forward(), {1, 0, 0}, "forward");
    ExpectNear(child_->lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(child_->eulerAngles(), {0, 90, 0}, "euler");
    struct Case {
        Vector3 local;
        Vector3 world;
    };
    // Scale comes first, then rotation, then position: (0,1,2) becomes (0,2,4), then (4,2,0), then
    // (14,2,0). The same pairs are read backwards to test the inverse.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}}, {{1, 0, 0}, {10, 0, -2}}, {{0, 1, 2}, {14, 2, 0}}};
    for (const Case& c : cases) {
        ExpectNear(parent_->TransformPoint(c.local), c.world, "TransformPoint");
        ExpectNear(parent_->InverseTransformPoint(c.world), c.local, "InverseTransformPoint");
    }
    ExpectNear(parent_->TransformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");
    ExpectNear(parent_->TransformVector({0, 0, 1}), {2, 0, 0}, "vector keeps scale");
    ExpectNear(parent_->localToWorldMatrix().MultiplyPoint({0, 1, 2}), {14, 2, 0}, "matrix");
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValuesAsAsked) {
    harness_.Run(0, [&] {
        // Without a parent, local and world values are the same, so the composed scale of 2 has to
        // move into localScale.
        child_->SetParent(nullptr, true);
        ExpectNear(child_->position(), {12, 0, 0}, "kept world position");
        ExpectNear(child_->localScale(), {2, 2, 2}, "kept world scale");
        ExpectNear(child_->eulerAngles(), {0, 90, 0}, "kept world rotation");
        // The local position stays (12,0,0) and now counts in the parent's space, so the world
        // position jumps to (10,0,-24).
        child_->SetParent(parent_, false);
        ExpectNear(child_->localPosition(), {12, 0, 0}, "kept local values");
        // Cycles are refused.
        parent_->SetParent(child_);
        EXPECT_EQ(parent_->parent(), nullptr);
    });
    EXPECT_TRUE(harness_.world().log().Contains("own child", LogLevel::Error));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    harness_.Run(0, [&] {
        Transform& b = GameObject::Create("b").transform();
        Transform& c = GameObject::Create("c").transform();
        b.SetParent(parent_);
        c.SetParent(parent_);
        // Puts a space after each name, the last one too, hence the trailing space in the expected
        // strings.
        auto names = [&] {
            std::string out;
            for (Transform* t : parent_->children())
                out += t->name() + " ";
            return out;
        };
        EXPECT_EQ(names(), "child b c ");
        c.SetAsFirstSibling();
        EXPECT_EQ(names(), "c child b ");
        // An index past the end puts the child last, while GetChild with an index out of range
        // gives null.
        child_->SetSiblingIndex(99);
        EXPECT_EQ(names(), "c b child ");
        EXPECT_EQ(b.GetSiblingIndex(), 1);
        EXPECT_EQ(parent_->GetChild(5), nullptr);
        EXPECT_EQ(parent_->Find("b"), &b);
        parent_->DetachChildren();
        EXPECT_EQ(parent_->childCount(), 0);
        ExpectNear(child_->position(), {12, 0, 0}, "detached keeps world position");
    });
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    harness_.Run(0, [&] {
        Transform& t = GameObject::Create("t").transform();
        t.SetRotation(Quaternion::Euler(0, 90, 0));
        t.Translate({0, 0, 1});  // along its own forward
        ExpectNear(t.position(), {1, 0, 0}, "self translate");
        t.Translate({0, 0, 1}, Space::World);
        ExpectNear(t.position(), {1, 0, 1}, "world translate");
        t.Rotate({0, 90, 0});
        ExpectNear(t.forward(), {0, 0, -1}, "rotate");
        // Seen from (1,0,1) the target lies straight along +Z, so the half turn built up so far is
        // replaced, not added to.
        t.LookAt(Vector3(1, 0, 5));
        ExpectNear(t.forward(), {0, 0, 1}, "look at");
        t.SetPosition({0, 0, 0});
        // The offset from the pivot is (-1,0,0); half a turn about Y makes it (1,0,0), which ends
        // at (2,0,0).
        t.RotateAround({1, 0, 0}, {0, 1, 0}, 180);
        ExpectNear(t.position(), {2, 0, 0}, "rotate around");
    });
}

}  // namespace
}  // namespace sk

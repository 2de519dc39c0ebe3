// Pistons pushing chains of bodies, jamming on what they cannot move, and
// the same move on every client of a room.
#include "sandbox/worldprops/PistonTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/props/PropTemplates.h"
#include "platform/base/Format.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

// High above the map, clear of its walls, cover and players.
const Vector3 kPistonAt(0, 20, 0);
// The head's centre, retracted, and the face of a unit box touching it.
const Vector3 kHeadAt = kPistonAt + Vector3(0, 0, 0.7f);
constexpr float kFirstBoxZ = 0.7f + 1.0f;

// A loose 1 m box floating at `z` ahead of the piston (no gravity: nothing
// but the piston moves it). Without a body it is a plain obstacle.
GameObject& Box(float z, bool withBody = true, int layer = 0) {
    GameObject& box = GameObject::Create("Box");
    box.SetLayer(layer);
    box.transform().SetPosition(kPistonAt + Vector3(0, 0, z));
    box.AddComponent<BoxCollider>().SetSize(Vector3(1, 1, 1));
    if (withBody) {
        Rigidbody& body = box.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetFreezeRotation(true);
    }
    return box;
}

// `count` boxes touching each other from the head's face on.
std::vector<Handle<GameObject>> Chain(int count) {
    std::vector<Handle<GameObject>> boxes;
    for (int k = 0; k < count; ++k)
        boxes.emplace_back(&Box(kFirstBoxZ + static_cast<float>(k)));
    return boxes;
}

float Z(const Handle<GameObject>& box) {
    return box->transform().position().z - kPistonAt.z;
}

class PistonTriggerTest : public ::testing::Test {
protected:
    PistonTriggerTest() : scope(h.world()) {
        PropTemplates::AddTo(h.world().templates());
        GameObject* root =
            Object::InstantiateTemplate(PropTemplates::kPiston, kPistonAt, Quaternion::identity);
        piston = root->GetComponent<PistonTrigger>();
        h.StepFrames(1);
    }

    // Toggles as every client does on the call, then lets the move finish.
    void Toggle() {
        piston->RPC_TogglePiston();
        h.StepUntil([&] { return !piston->moving; });
        h.StepFrames(2);
    }
    int Jams() {
        int n = 0;
        for (const LogEntry& entry : h.world().log().Entries())
            n += Format::Contains(entry.text, PistonTrigger::kJammedLine) ? 1 : 0;
        return n;
    }
    float HeadTravel() const { return Vector3::Distance(piston->piston->position(), kHeadAt); }

    testing::WorldHarness h{1, 1.0f / 50.0f};
    World::Scope scope;
    PistonTrigger* piston = nullptr;
};

struct ChainCase {
    const char* name;
    int boxes;
    // What stands right behind the last box: nothing, a wall on the immovable
    // layer, or an obstacle without a body.
    enum { Open, Wall, Bodiless } behind;
    bool extends;
};

TEST_F(PistonTriggerTest, AFreeChainUpToTheLimitIsPushedTheWholeStrokeAndABlockedOneJams) {
    const ChainCase cases[] = {
        {"three boxes in open space", 3, ChainCase::Open, true},
        {"twelve boxes: the limit", 12, ChainCase::Open, true},
        {"thirteen boxes: one more than the limit", 13, ChainCase::Open, false},
        {"a box against a wall", 1, ChainCase::Wall, false},
        {"a box against something without a body", 1, ChainCase::Bodiless, false},
        {"nothing in front", 0, ChainCase::Open, true},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int jamsBefore = Jams();
        std::vector<Handle<GameObject>> boxes = Chain(c.boxes);
        Handle<GameObject> blocker;
        const float behind = kFirstBoxZ + static_cast<float>(c.boxes);
        if (c.behind == ChainCase::Wall)
            blocker = &Box(behind, true, PropTemplates::kImmovableLayer);
        else if (c.behind == ChainCase::Bodiless)
            blocker = &Box(behind, false);
        h.StepFrames(1);

        Toggle();
        EXPECT_EQ(piston->extended, c.extends);
        EXPECT_NEAR(HeadTravel(), c.extends ? PropTemplates::kPistonStroke : 0.0f, 1e-3f);
        EXPECT_EQ(Jams() - jamsBefore, c.extends ? 0 : 1);
        const float moved = c.extends ? PropTemplates::kPistonStroke : 0.0f;
        for (std::size_t k = 0; k < boxes.size(); ++k)
            EXPECT_NEAR(Z(boxes[k]), kFirstBoxZ + static_cast<float>(k) + moved, 0.02f) << k;

        if (piston->extended)
            Toggle();
        for (Handle<GameObject>& box : boxes)
            Object::DestroyImmediate(box.Get());
        if (blocker)
            Object::DestroyImmediate(blocker.Get());
        h.StepFrames(1);
    }
}

TEST_F(PistonTriggerTest, OnlyAStickyPistonPullsBackTheBoxOnItsFace) {
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky" : "plain");
        piston->isSticky = sticky;
        std::vector<Handle<GameObject>> boxes = Chain(1);
        h.StepFrames(1);
        Toggle();
        ASSERT_NEAR(Z(boxes[0]), kFirstBoxZ + PropTemplates::kPistonStroke, 0.02f);
        Toggle();
        EXPECT_NEAR(HeadTravel(), 0.0f, 1e-3f);
        EXPECT_NEAR(Z(boxes[0]), kFirstBoxZ + (sticky ? 0.0f : PropTemplates::kPistonStroke),
                    0.02f);
        Object::DestroyImmediate(boxes[0].Get());
        h.StepFrames(1);
    }
}

TEST_F(PistonTriggerTest, APressDuringAMoveIsIgnored) {
    piston->RPC_TogglePiston();
    h.StepFrames(3);
    ASSERT_TRUE(piston->moving);
    piston->RPC_TogglePiston();  // would retract were it heard
    piston->RequestToggle();
    h.StepUntil([&] { return !piston->moving; });
    EXPECT_TRUE(piston->extended);
    EXPECT_NEAR(HeadTravel(), PropTemplates::kPistonStroke, 1e-3f);
}

// In a room: the player who presses need not own the piston; every client
// runs the same push on its own copy of the chain.
TEST(PistonInARoomTest, APressPushesAChainOfThreeBodiesOnEveryClient) {
    testing::SandboxBed bed{2};
    ASSERT_TRUE(bed.Start());
    std::int32_t id = 0;
    bed.On(0, [&] {
        GameObject* root = RoomClient::Current()->Instantiate(PropTemplates::kPiston, kPistonAt,
                                                              Quaternion::identity);
        ASSERT_NE(root, nullptr);
        id = root->GetComponent<NetworkView>()->viewId();
    });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
    std::vector<std::vector<Handle<GameObject>>> chains(bed.size());
    for (std::size_t i = 0; i < bed.size(); ++i)
        bed.On(i, [&] { chains[i] = Chain(3); });
    bed.Step(2);

    PistonTrigger* pressed = bed.View(1, id)->GetComponent<PistonTrigger>();
    ASSERT_FALSE(bed.View(1, id)->IsMine());
    bed.On(1, [&] { pressed->RequestToggle(); });
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            const PistonTrigger* p = bed.View(i, id)->GetComponent<PistonTrigger>();
            if (!p->extended || p->moving)
                return false;
        }
        return true;
    }));
    bed.Step(2);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(Z(chains[i][k]),
                        kFirstBoxZ + static_cast<float>(k) + PropTemplates::kPistonStroke, 0.02f)
                << "world " << i << " box " << k;
        }
    }
}

}  // namespace
}  // namespace sk

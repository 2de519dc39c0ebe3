// The texture changer repaints for every client, late joiners included.
#include "sandbox/worldprops/TextureChangerTrigger.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

constexpr const char* kChanger = "TestTextureChanger";

// Four textures let three presses end on the last index, 3, without wrapping round, so a lost or
// doubled press would show another name.
void BuildChanger(GameObject& root) {
    root.AddComponent<NetworkView>();
    MeshRenderer& wall = root.AddComponent<MeshRenderer>();
    wall.SetSharedMaterial(std::make_shared<Material>());
    auto& changer = root.AddComponent<TextureChangerTrigger>();
    changer.targetRenderers = {&wall};
    for (const char* name : {"plain", "brick", "stone", "wood"})
        changer.textures.push_back(std::make_shared<Texture2D>(name));
}

std::string Shown(testing::SandboxBed& bed, std::size_t i, std::int32_t view) {
    NetworkView* copy = bed.View(i, view);
    if (copy == nullptr)
        return "<none>";
    auto texture = copy->GetComponent<MeshRenderer>()->material()->mainTexture();
    return texture ? texture->name() : "<unset>";
}

TEST(TextureChangerTest, PressesOfAnyPlayerReachEveryoneAndALateJoinerSeesTheLast) {
    // Builders stay registered after a test, so a repeated run skips this.
    if (!TemplateLibrary::HasRegisteredBuilder(kChanger))
        TemplateLibrary::RegisterBuilder(kChanger, &BuildChanger);
    testing::SandboxBed bed(2);
    ASSERT_TRUE(bed.Start());
    NetworkView* view = bed.Spawn(0, kChanger);
    ASSERT_NE(view, nullptr);
    const std::int32_t id = view->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
    // Presses from the owner and from the other player, in turn.
    for (std::size_t presser : {1u, 0u, 1u}) {
        // The presser uses the copy in its own world; the index goes 0, 1, 2, 3, from "plain" to
        // "wood".
        bed.On(presser, [&] {
            bed.View(presser, id)->GetComponent<TextureChangerTrigger>()->RequestNextTexture();
        });
        // Lets one press settle in both worlds before the other player makes the next.
        bed.Step(10);
    }
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Shown(bed, i, id), "wood") << "world " << i;
    const std::size_t late = bed.Join();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(late, id) != nullptr; }));
    bed.Step(10);
    EXPECT_EQ(Shown(bed, late, id), "wood");
    // The joiner needs the index as well as the picture, since its own next press counts on from
    // there.
    EXPECT_EQ(bed.View(late, id)->GetComponent<TextureChangerTrigger>()->currentTextureIndex(), 3);

    // A forged index outside the list changes nobody's wall.
    bed.On(1, [&] { bed.View(1, id)->RPC("RPC_SetTexture", RpcTarget::All, 99); });
    bed.Step(10);
    // Three worlds now, the late joiner included.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Shown(bed, i, id), "wood") << "world " << i;
    // World 0 did not send the call, so its log shows that the receiving side checks the index.
    EXPECT_GT(bed.LogCount(0, "out of range"), 0);
}

// With an empty list there is no next index to move to: the request must leave the index at 0 and
// send no call.
TEST(TextureChangerTest, AChangerWithoutTexturesSendsNothing) {
    testing::SandboxBed bed(1);
    ASSERT_TRUE(bed.Start());
    bed.On(0, [&] {
        GameObject& object = GameObject::Create("Bare");
        object.AddComponent<NetworkView>();
        auto& changer = object.AddComponent<TextureChangerTrigger>();
        changer.RequestNextTexture();
        EXPECT_EQ(changer.currentTextureIndex(), 0);
    });
    // Gives a call, had one been sent, time to arrive and be reported before the warnings are
    // read.
    bed.Step(5);
    EXPECT_TRUE(bed.DroppedCallWarnings(0).empty());
}

}  // namespace
}  // namespace sk

/*
 * Drives a suit through SetShown and reads the hand textures back from the renderers. The fixture
 * puts the suit two levels below the character and the drawn meshes directly under it, so hands
 * are found only by searching from the hierarchy's root. Meshes have to be added before the first
 * SetShown, because the search runs once.
 */
#include "character/clothing/SuitHandTextureChanger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/MeshRenderer.h"

namespace sk {
namespace {

// A character whose hands are drawn by renderers named after them, and a suit
// hanging under its suits container.
class SuitHandTextureChangerTest : public ::testing::Test {
protected:
    SuitHandTextureChangerTest() : scope_(h_.world()) {
        character_ = &GameObject::Create("Character");
        GameObject& suits = Child(*character_, "Suits");
        GameObject& suitObject = Child(suits, "suit_ninja");
        suitObject.SetActive(false);
        suit_ = &suitObject.AddComponent<SuitHandTextureChanger>();
        // gloves_ is already built here: default member initialisers run before the constructor's
        // body.
        suit_->suitHandTexture = gloves_;
    }
    GameObject& Child(GameObject& parent, const char* name) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
    // A renderer with `count` materials, each wearing the skin texture.
    Renderer& Drawn(const char* name, int count) {
        auto& renderer = Child(*character_, name).AddComponent<MeshRenderer>();
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < count; ++i) {
            // Each slot gets a material of its own, so painting one slot cannot show up in
            // another.
            materials.push_back(std::make_shared<Material>());
            materials.back()->SetMainTexture(skin_);
        }
        renderer.SetSharedMaterials(materials);
        return renderer;
    }
    static std::shared_ptr<Texture2D> TextureOf(Renderer& r, int index) {
        // Reads the shared list, so that the check itself does not make the renderer copy its
        // materials.
        return r.sharedMaterials()[static_cast<std::size_t>(index)]->mainTexture();
    }

    testing::WorldHarness h_;
    World::Scope scope_;
    GameObject* character_ = nullptr;
    SuitHandTextureChanger* suit_ = nullptr;
    std::shared_ptr<Texture2D> skin_ = std::make_shared<Texture2D>("skin");
    std::shared_ptr<Texture2D> gloves_ = std::make_shared<Texture2D>("gloves");
};

TEST_F(SuitHandTextureChangerTest, ShowingPaintsTheHandsAndHidingGivesTheirTextureBack) {
    suit_->materialIndex = 1;
    // Lowered to "chicken_hand_l", the name contains "hand_l" from the default list; "Body"
    // contains none of the three entries.
    Renderer& left = Drawn("Chicken_HAND_L", 2);  // names compared in any case
    Renderer& right = Drawn("hand_r", 1);         // too few materials: its first
    Renderer& body = Drawn("Body", 2);
    // Kept from before the suit is shown, when the renderer still uses the original material
    // rather than its own copy.
    std::shared_ptr<Material> shared = left.sharedMaterials()[1];

    suit_->SetShown(true);
    EXPECT_TRUE(suit_->gameObject().activeSelf());
    EXPECT_EQ(TextureOf(left, 1), gloves_);
    // Only the slot at materialIndex is painted; slot 0 keeps the skin.
    EXPECT_EQ(TextureOf(left, 0), skin_);
    EXPECT_EQ(TextureOf(right, 0), gloves_);
    EXPECT_EQ(TextureOf(body, 1), skin_);
    EXPECT_EQ(shared->mainTexture(), skin_) << "the shared material keeps other hands";

    suit_->SetShown(false);
    EXPECT_FALSE(suit_->gameObject().activeSelf());
    EXPECT_EQ(TextureOf(left, 1), skin_);
    EXPECT_EQ(TextureOf(right, 0), skin_);
}

TEST_F(SuitHandTextureChangerTest, WithoutHandMeshesEachShowWarnsAndChangesNothing) {
    // Replaces the default names before the first show, so "Hand_L" no longer counts as a hand.
    suit_->handMeshNames = {"Paw"};
    Renderer& hand = Drawn("Hand_L", 1);
    // The second pass finds the search already done, yet must warn again.
    for (int show = 0; show < 2; ++show) {
        suit_->SetShown(true);
        EXPECT_TRUE(suit_->gameObject().activeSelf()) << "the suit itself is still shown";
    }
    int warnings = 0;
    for (const LogEntry& entry : h_.world().log().Entries()) {
        // Level and full text are both compared, so other log entries do not count.
        if (entry.level == LogLevel::Warning &&
            entry.text == std::string("[suit_ninja] ") + SuitHandTextureChanger::kNoHandsWarning)
            ++warnings;
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(TextureOf(hand, 0), skin_);
}

}  // namespace
}  // namespace sk

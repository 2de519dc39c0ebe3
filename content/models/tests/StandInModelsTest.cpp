#include "content/models/StandInModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Material.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/PrimitiveMeshes.h"

namespace sk {
namespace {

// Starts inside out so that the first vertex sets both ends. With no vertices at all minY stays
// huge, and the ground check fails instead of passing on an empty model. lowest() is needed
// because min() is the smallest positive float.
struct Extent {
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
};

// The vertical extent of every shape under `root`, from its mesh's real
// vertices placed in the world.
Extent Measure(GameObject& root) {
    Extent e;
    for (MeshFilter* filter : root.GetComponentsInChildren<MeshFilter>(true)) {
        const MeshData* mesh = PrimitiveMeshes::Find(filter->meshName());
        if (mesh == nullptr)
            continue;
        // A mesh of flat triangles has its highest and lowest points at vertices, so checking
        // these is enough even for rotated parts.
        for (const Vector3& p : mesh->positions) {
            const float y = filter->transform().TransformPoint(p).y;
            e.minY = std::min(e.minY, y);
            e.maxY = std::max(e.maxY, y);
        }
    }
    return e;
}

TEST(StandInModelsTest, TheModelFileIsSoundAndEveryCatalogueItemHasAModel) {
    // Compared with an empty list, rather than tested with empty(), so that a failure prints the
    // messages.
    EXPECT_EQ(StandInModels::DataErrors(), std::vector<std::string>{});
    std::ifstream file(SK_CATALOGUE_ITEMS_FILE);
    ASSERT_TRUE(file) << SK_CATALOGUE_ITEMS_FILE;
    const nlohmann::json items = nlohmann::json::parse(file);
    std::vector<std::string> ids;
    // at() throws when a list is missing, so a renamed section fails the test instead of being
    // skipped.
    for (const char* list : {"characters", "weapons", "weaponSkins", "vehicles", "bodyguards"})
        for (const auto& entry : items.at(list))
            ids.push_back(entry.at("id").get<std::string>());
    for (const auto& category : items.at("inventory"))
        for (const auto& entry : category.at("items"))
            ids.push_back(entry.at("id").get<std::string>());
    // Guards against the loop below passing because hardly any ids were read.
    ASSERT_GT(ids.size(), 30u);
    for (const std::string& id : ids) {
        // An unlisted id gives an empty name here, which HasModel then has to find.
        const std::string model = StandInModels::ModelForItem(id);
        EXPECT_TRUE(StandInModels::HasModel(model)) << id << " has no stand-in model";
    }
}

// Standing models rest on the ground (y = 0) and have about the height of
// what they stand for, so characters do not float or sink and wheels touch
// the road.
TEST(StandInModelsTest, StandingModelsRestOnTheGroundAtAPlausibleHeight) {
    // The height range a model must reach, both ends included: a humanoid's top must lie from 1.7
    // to 2.0.
    struct Case {
        const char* model;
        float minHeight;
        float maxHeight;
    };
    const Case cases[] = {
        {"humanoid", 1.7f, 2.0f},      {"car", 1.3f, 1.7f},      {"truck", 1.8f, 2.3f},
        {"monster_truck", 2.7f, 3.3f}, {"kart", 0.7f, 1.0f},     {"moto", 1.0f, 1.3f},
        {"bicycle", 0.9f, 1.2f},       {"plane", 2.4f, 3.0f},    {"heli", 2.3f, 2.7f},
        {"horse", 1.7f, 2.7f},         {"chicken", 0.5f, 0.75f}, {"quadruped", 0.45f, 0.75f},
        {"barrel", 0.8f, 1.0f},        {"crate", 0.9f, 1.1f},    {"tree", 4.0f, 4.6f},
        {"bush", 0.8f, 1.0f},          {"cactus", 1.4f, 1.8f},   {"flag", 2.3f, 2.5f},
    };
    testing::WorldHarness h;
    h.Run(0, [&] {
        for (const Case& c : cases) {
            GameObject& root = GameObject::Create(c.model);
            // Inside the lambda a failed ASSERT returns from the lambda only, which also skips the
            // remaining cases.
            ASSERT_NE(StandInModels::Attach(root, c.model), nullptr) << c.model;
            const Extent e = Measure(root);
            // The root is left where it was created, so with the lowest point within 0.03 of zero,
            // maxY can be read as the height.
            EXPECT_NEAR(e.minY, 0.0f, 0.03f) << c.model;
            EXPECT_GE(e.maxY, c.minHeight) << c.model;
            EXPECT_LE(e.maxY, c.maxHeight) << c.model;
        }
    });
}

TEST(StandInModelsTest, HumanoidHasTheBonesOfTheAnimationAndItemColours) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& rooster = GameObject::Create("Rooster");
        GameObject& duck = GameObject::Create("Duck");
        // Both items are attached by catalogue id, so the id and not the model name is the colour
        // key; the comparisons below rest on that.
        ASSERT_NE(StandInModels::AttachForItem(rooster, "rooster"), nullptr);
        ASSERT_NE(StandInModels::AttachForItem(duck, "duck"), nullptr);
        for (const char* path :
             {"Model/Hips", "Model/Hips/Spine", "Model/Hips/Spine/Chest/Neck/Head",
              "Model/Hips/Spine/Chest/UpperArm_L/LowerArm_L/Hand_L",
              "Model/Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/Weapon_R",
              "Model/Hips/UpperLeg_L/LowerLeg_L/Foot_L", "Model/Hips/UpperLeg_R/LowerLeg_R"}) {
            // Bones are found by their full path, so renaming or moving any bone along the way
            // fails here.
            EXPECT_NE(rooster.transform().Find(path), nullptr) << path;
        }
        // The suit's hand repaint finds the hands by their renderers' names.
        Transform* hand = rooster.transform().Find(
            "Model/Hips/Spine/Chest/UpperArm_L/LowerArm_L/Hand_L/Hand_L_Shape");
        // Must stop the lambda when null, since the next line dereferences it.
        ASSERT_NE(hand, nullptr);
        MeshRenderer* handRenderer = hand->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(handRenderer, nullptr);
        EXPECT_EQ(handRenderer->meshName(), "Cube");

        auto chestColor = [](GameObject& root) {
            Transform* chest = root.transform().Find("Model/Hips/Spine/Chest/Chest_Shape");
            return chest->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color();
        };
        EXPECT_EQ(chestColor(rooster).ToString(),
                  StandInModels::PrimaryColor("rooster").ToString());
        // Holds only while the two ids hash to different hues, so changing the hash or the hue
        // formula can break it.
        EXPECT_NE(chestColor(rooster).ToString(), chestColor(duck).ToString());
        // Parts of one colour share one material of the world.
        Transform* spine = rooster.transform().Find("Model/Hips/Spine/Spine_Shape");
        // Compares the pointers, not the colours: equal colours in two separate materials would
        // fail.
        EXPECT_EQ(spine->gameObject().GetComponent<MeshRenderer>()->sharedMaterial(),
                  rooster.transform()
                      .Find("Model/Hips/Spine/Chest/Chest_Shape")
                      ->gameObject()
                      .GetComponent<MeshRenderer>()
                      ->sharedMaterial());
    });
}

// Covers both ways to fail: a model id the library lacks, and an item id without a catalogue
// entry. Each must return nullptr, log its own warning and leave the root without children, so no
// empty "Model" object may be created first.
TEST(StandInModelsTest, UnknownModelsAndItemsAttachNothingAndWarn) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& root = GameObject::Create("Thing");
        EXPECT_EQ(StandInModels::Attach(root, "dragon"), nullptr);
        EXPECT_EQ(StandInModels::AttachForItem(root, "no_such_item"), nullptr);
        EXPECT_EQ(root.transform().childCount(), 0);
        EXPECT_TRUE(StandInModels::ModelForItem("no_such_item").empty());
    });
    EXPECT_TRUE(h.world().log().Contains("StandInModels: no model \"dragon\"", LogLevel::Warning));
    EXPECT_TRUE(
        h.world().log().Contains("no model for the item \"no_such_item\"", LogLevel::Warning));
}

// Materials are kept by a service of each world, while their colours come from the one library.
// The same surface in two worlds must therefore give different objects of equal colour.
TEST(StandInModelsTest, SurfaceMaterialsAreSharedWithinAWorldOnly) {
    testing::WorldHarness h(2);
    // Held outside the lambdas so the first material is still alive when the second world makes
    // its own; the pointers can then be compared.
    std::shared_ptr<Material> first;
    std::shared_ptr<Material> again;
    std::shared_ptr<Material> other;
    h.Run(0, [&] {
        first = StandInModels::SurfaceMaterial("ground");
        again = StandInModels::SurfaceMaterial("ground");
        // Materials are shared by colour, so this also requires the two surfaces to have different
        // colours in the data.
        EXPECT_NE(StandInModels::SurfaceMaterial("wall"), first);
    });
    h.Run(1, [&] { other = StandInModels::SurfaceMaterial("ground"); });
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->color().ToString(), other->color().ToString());
}

}  // namespace
}  // namespace sk

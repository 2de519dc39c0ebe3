/*
 * Exercises InventoryObject and its car variant in a small test world. Most tests build an
 * inactive object, add colliders, renderers or a body, set the prop's fields and only then
 * activate it, because the prop reads its setup when it wakes. They then call the prop directly,
 * or step frames, and check the body, the materials or the world's log. No object here is given a
 * network view, so each copy counts as the simulating one.
 */
#include "sandbox/inventory/InventoryObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "sandbox/inventory/InventoryCarObject.h"

namespace sk {
namespace {

// A drivable thing as the vehicles will offer it.
class StandInCar : public MonoBehaviour, public ISandboxVehicle {
public:
    bool taken = false;
    bool physicsActive = true;
    bool IsFreeToEnter() const override { return !taken; }
    bool IsTaken() const override { return taken; }
    void SetPhysicsActive(bool active) override { physicsActive = active; }
};

class InventoryObjectTest : public ::testing::Test {
protected:
    testing::WorldHarness h;
    // Declared after the harness because it needs the harness's world. Members are destroyed in
    // reverse order, so the scope also ends before that world goes. Objects created in the tests
    // land in this world.
    World::Scope scope{h.world()};

    // An inactive object, so fields can be set before the prop wakes.
    GameObject& Inactive(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        object.SetActive(false);
        return object;
    }
};

TEST_F(InventoryObjectTest, TemplateNameIsTheBareObjectNameUnlessOverridden) {
    struct Case {
        const char* objectName;
        const char* override;
        const char* expected;
    };
    // The cases cover one clone suffix, repeated suffixes together with spaces inside the name, a
    // name with nothing to strip, and an override. The override is expected back unchanged, space
    // included, while "Big Crate (Clone)(Clone)" loses its spaces.
    const Case cases[] = {
        {"Inventory_crate(Clone)", "", "Inventory_crate"},
        {"Big Crate (Clone)(Clone)", "", "BigCrate"},
        {"Inventory_ramp", "", "Inventory_ramp"},
        {"Inventory_crate(Clone)", "Saved Name", "Saved Name"},
    };
    for (const Case& c : cases) {
        InventoryObject& prop = GameObject::Create(c.objectName).AddComponent<InventoryObject>();
        prop.SetTemplateName(c.override);
        EXPECT_EQ(prop.GetTemplateName(), c.expected) << c.objectName;
    }
}

TEST_F(InventoryObjectTest, TexturesCycleThroughTheInitialAndEachAlternateOnOwnMaterials) {
    GameObject& object = Inactive("Sign");
    auto shared = std::make_shared<Material>();
    auto initial = std::make_shared<Texture2D>("wood");
    // The initial texture sits on the shared material before the prop wakes, so it can be
    // remembered as index 0.
    shared->SetMainTexture(initial);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    InventoryObject& prop = object.AddComponent<InventoryObject>();
    auto brick = std::make_shared<Texture2D>("brick");
    auto stone = std::make_shared<Texture2D>("stone");
    prop.alternateTextures = {brick, stone};
    object.SetActive(true);

    // With two alternates the index runs 1, 2, 0, 1: the third step returns to the initial texture
    // and the fourth starts over, which is why the index ends at 1.
    const std::shared_ptr<Texture2D> expected[] = {brick, stone, initial, brick};
    for (const std::shared_ptr<Texture2D>& texture : expected) {
        prop.CycleTexture();
        EXPECT_EQ(renderer.material()->mainTexture(), texture);
    }
    EXPECT_EQ(prop.GetTextureIndex(), 1);
    // Other objects may use the same shared material, so a texture change has to stay on the
    // renderer's own copy.
    EXPECT_EQ(shared->mainTexture(), initial) << "the shared material is never changed";
}

TEST_F(InventoryObjectTest, CyclingWithoutAlternatesChangesNothing) {
    // The initial texture is the only one here, so the next index is 0 again.
    InventoryObject& prop = GameObject::Create("Crate").AddComponent<InventoryObject>();
    prop.CycleTexture();
    EXPECT_EQ(prop.GetTextureIndex(), 0);
}

// Each object starts from the opposite of what is expected: the statue has a body and must lose
// it, the ball has none and must gain one. The frame stepped before the checks lets the removal
// take effect.
TEST_F(InventoryObjectTest, OnlyPhysicsObjectsKeepARigidBody) {
    GameObject& statue = Inactive("Statue");
    statue.AddComponent<BoxCollider>();
    statue.AddComponent<Rigidbody>();
    InventoryObject& still = statue.AddComponent<InventoryObject>();
    GameObject& ball = Inactive("Ball");
    ball.AddComponent<BoxCollider>();
    InventoryObject& loose = ball.AddComponent<InventoryObject>();
    loose.isPhysicsObject = true;
    statue.SetActive(true);
    ball.SetActive(true);
    h.StepFrames(1);

    EXPECT_EQ(statue.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(still.body);
    ASSERT_NE(ball.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(loose.body.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_FALSE(loose.body->isKinematic()) << "no view: this copy simulates";
}

// One full hold: the same view id 1001 selects and deselects. The holder has to return to 0, since
// that value means nobody, and the body has to get both its motion and its gravity back.
TEST_F(InventoryObjectTest, HoldingMakesTheBodyKinematicAndLettingGoDropsIt) {
    GameObject& object = Inactive("Crate");
    object.AddComponent<BoxCollider>();
    InventoryObject& prop = object.AddComponent<InventoryObject>();
    prop.isPhysicsObject = true;
    object.SetActive(true);

    prop.OnSelectedBy(1001);
    EXPECT_TRUE(prop.IsSelected());
    EXPECT_EQ(prop.HolderViewId(), 1001);
    EXPECT_TRUE(prop.body->isKinematic());
    prop.OnDeselectedBy(1001);
    EXPECT_FALSE(prop.IsSelected());
    EXPECT_EQ(prop.HolderViewId(), 0);
    EXPECT_FALSE(prop.body->isKinematic());
    EXPECT_TRUE(prop.body->useGravity());
}

// The prop is not a physics object, so it starts without a body. Switching on adds one; switching
// off must change its mode only, not remove it.
TEST_F(InventoryObjectTest, PhysicsSwitchKeepsTheBodyAndOnlyChangesHowItMoves) {
    GameObject& object = Inactive("Crate");
    object.AddComponent<BoxCollider>();
    InventoryObject& prop = object.AddComponent<InventoryObject>();
    object.SetActive(true);
    ASSERT_FALSE(prop.body);

    prop.SetPhysicsEnabled(true);
    ASSERT_TRUE(prop.body);
    EXPECT_FALSE(prop.body->isKinematic());
    prop.SetPhysicsEnabled(false);
    ASSERT_TRUE(prop.body) << "switched off, the body stays";
    EXPECT_TRUE(prop.body->isKinematic());
    EXPECT_FALSE(prop.body->useGravity());
}

TEST_F(InventoryObjectTest, LaunchGivesEvenANonPhysicsPropABodyInFlight) {
    GameObject& object = Inactive("Crate");
    object.AddComponent<BoxCollider>();
    InventoryObject& prop = object.AddComponent<InventoryObject>();
    object.SetActive(true);
    // `isPhysicsObject` is left false, so the body checked below can only come from Launch.
    prop.Launch(Vector3(0, 0, 9.6f));
    ASSERT_TRUE(prop.body);
    EXPECT_FALSE(prop.body->isKinematic());
    EXPECT_EQ(prop.body->velocity(), Vector3(0, 0, 9.6f));
}

TEST_F(InventoryObjectTest, BoundsSizeFollowsTheColliderAndASizeChangeIsLoggedOnce) {
    GameObject& object = Inactive("Crate");
    object.AddComponent<BoxCollider>().SetSize(Vector3(1, 2, 4));
    InventoryObject& prop = object.AddComponent<InventoryObject>();
    object.SetActive(true);
    EXPECT_EQ(prop.GetBoundsSize(), Vector3(1, 2, 4));
    // An object without a collider covers the fallback size.
    EXPECT_EQ(GameObject::Create("Bare").AddComponent<InventoryObject>().GetBoundsSize(),
              Vector3(1, 1, 1));

    // Doubling the scale takes the bounds from (1, 2, 4) to (2, 4, 8). Three frames follow but one
    // line is expected, so a prop that logged its size every frame would fail.
    object.transform().SetLocalScale(Vector3(2, 2, 2));
    h.StepFrames(3);
    int lines = 0;
    // `rfind` with position 0 matches only at the start of the text, so it works as a prefix test.
    // The prefix repeats the start of kSizeChangedLine and has to change with it.
    for (const LogEntry& entry : h.world().log().Entries())
        lines += entry.text.rfind("Object size changed: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// Either source is enough by itself: first the car is taken while nobody selected the prop, then
// the prop is selected while the car is free.
TEST_F(InventoryObjectTest, ACarInUseReportsItselfSelected) {
    GameObject& object = Inactive("Car");
    StandInCar& car = object.AddComponent<StandInCar>();
    InventoryCarObject& prop = object.AddComponent<InventoryCarObject>();
    object.SetActive(true);
    EXPECT_FALSE(prop.IsSelected());
    car.taken = true;
    EXPECT_TRUE(prop.IsSelected());
    car.taken = false;
    prop.SetSelected(true);
    EXPECT_TRUE(prop.IsSelected());
}

}  // namespace
}  // namespace sk

/*
 * Checks copying of objects, components and named templates. The tests build an original or a
 * template inside Run, instantiate it, and compare fields, handles and lifecycle state with the
 * source. Handles that point into the copied tree must lead to the copy's own parts, while those
 * that point outside keep their target. Templates stay asleep and out of scene searches; their
 * copies follow the normal lifecycle.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/engine/tests/Recorder.h"

namespace sk {
namespace {

using test::Recorder;

// Holds a plain field, handles to the inside and outside of its tree, and flags that show which
// callbacks have run.
struct Gun : MonoBehaviour {
    int ammo = 30;
    Handle<Transform> muzzle;         // inside the tree: points at the copy's muzzle
    Handle<GameObject> owner;         // outside the tree: kept
    std::vector<Handle<Gun>> linked;  // handles in containers are remapped too
    bool awoke = false;
    bool started = false;
    void Awake() override { awoke = true; }
    void Start() override { started = true; }
};

struct NoCopy : MonoBehaviour {
    // Needed because declaring the copy constructor, even as deleted, removes the implicit default
    // one.
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

// Gives each test a fresh harness with one world and a short way to run code in it.
class InstantiateTest : public ::testing::Test {
protected:
    template <class Fn>
    void Run(Fn&& fn) {
        harness_.Run(0, fn);
    }
    testing::WorldHarness harness_;
};

TEST_F(InstantiateTest, CopiesTheTreeFieldsAndRemapsInternalHandles) {
    GameObject* player = nullptr;
    GameObject* original = nullptr;
    GameObject* copy = nullptr;
    Run([&] {
        player = &GameObject::Create("player");
        original = &GameObject::Create("gun");
        original->SetTag("Weapon");
        original->SetLayer(8);
        GameObject& muzzle = GameObject::Create("muzzle");
        muzzle.transform().SetParent(&original->transform());
        muzzle.transform().SetLocalPosition({0, 0, 1});
        Gun& gun = original->AddComponent<Gun>();
        gun.ammo = 7;
        gun.muzzle = &muzzle.transform();
        gun.owner = player;
        // Points at itself, so the copy's entry must lead to the copied Gun and not back to this
        // one.
        gun.linked.push_back(&gun);
        copy = &Object::Instantiate(*original, Vector3(5, 0, 0), Quaternion::identity);
    });
    EXPECT_EQ(copy->name(), "gun(Clone)");
    EXPECT_EQ(copy->tag(), "Weapon");
    EXPECT_EQ(copy->layer(), 8);
    ASSERT_EQ(copy->transform().childCount(), 1);
    Transform* copiedMuzzle = copy->transform().GetChild(0);
    EXPECT_EQ(copiedMuzzle->name(), "muzzle");  // only the root is renamed
    Gun* gun = copy->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun, original->GetComponent<Gun>());
    EXPECT_EQ(gun->ammo, 7);
    EXPECT_TRUE(gun->awoke);
    // Awake ran inside Instantiate, but Start waits for the next frame.
    EXPECT_FALSE(gun->started);
    EXPECT_EQ(gun->muzzle.Get(), copiedMuzzle);
    EXPECT_EQ(gun->owner.Get(), player);
    ASSERT_EQ(gun->linked.size(), 1u);
    EXPECT_EQ(gun->linked[0].Get(), gun);
    // The root was placed at (5, 0, 0) and the muzzle sits at local (0, 0, 1), so its world
    // position is (5, 0, 1).
    EXPECT_FLOAT_EQ(copiedMuzzle->position().x, 5.0f);
    EXPECT_FLOAT_EQ(copiedMuzzle->position().z, 1.0f);
    harness_.StepFrames(1);
    EXPECT_TRUE(gun->started);
}

TEST_F(InstantiateTest, TemplatesNeverWakeAndInactiveCopiesWaitForActivation) {
    // Registered on the class before the world looks the name up; the root is left inactive so
    // that copies begin inactive too.
    TemplateLibrary::RegisterBuilder("TestBullet", [](GameObject& root) {
        root.AddComponent<Gun>().ammo = 3;
        root.SetActive(false);
    });
    Gun* templateGun = nullptr;
    GameObject* copy = nullptr;
    Run([&] {
        GameObject* t = harness_.world().templates().Find("TestBullet");
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isTemplate());
        templateGun = t->GetComponent<Gun>();
        // This inactive copy is the one Gun that the search below may find, since the search
        // includes inactive objects but not templates.
        copy = Object::InstantiateTemplate("TestBullet");
        EXPECT_EQ(Object::InstantiateTemplate("NoSuchTemplate"), nullptr);
        // Templates are not in the scene.
        EXPECT_EQ(Object::FindObjectsOfType<Gun>(true).size(), 1u);
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(templateGun->awoke);
    Gun* gun = copy->GetComponent<Gun>();
    EXPECT_FALSE(copy->activeSelf());
    harness_.StepFrames(3);
    // Frames alone don't wake an inactive copy; the first activation does, and Start follows in
    // the next frame.
    EXPECT_FALSE(gun->awoke);
    EXPECT_FALSE(gun->started);
    Run([&] { copy->SetActive(true); });
    EXPECT_TRUE(gun->awoke);
    harness_.StepFrames(1);
    EXPECT_TRUE(gun->started);
    EXPECT_FALSE(templateGun->awoke);
    EXPECT_TRUE(harness_.world().log().Contains("NoSuchTemplate", LogLevel::Error));
}

TEST_F(InstantiateTest, TemplateBuilderChildrenNeverWakeButTheirCopiesDo) {
    harness_.world().templates().AddBuilder("Car", [](GameObject& root) {
        GameObject& wheel = GameObject::Create("Wheel");
        // Added while the wheel has no parent yet, so it must stay asleep even before it joins the
        // template's tree.
        wheel.AddComponent<Gun>();
        wheel.transform().SetParent(&root.transform());
        root.AddComponent<Gun>().muzzle = &wheel.transform();
    });
    Run([&] {
        GameObject* car = harness_.world().templates().Find("Car");
        ASSERT_NE(car, nullptr);
        Gun* wheelGun = car->transform().Find("Wheel")->GetComponent<Gun>();
        EXPECT_FALSE(wheelGun->awoke);
        EXPECT_EQ(GameObject::Find("Wheel"), nullptr);
        GameObject* copy =
            Object::InstantiateTemplate("Car", Vector3(1, 2, 3), Quaternion::identity);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), "Car(Clone)");
        Gun* copiedWheel = copy->transform().Find("Wheel")->GetComponent<Gun>();
        EXPECT_TRUE(copiedWheel->awoke);
        // The handle set by the builder now leads to the copied wheel.
        EXPECT_EQ(copy->GetComponent<Gun>()->muzzle.Get(), &copiedWheel->transform());
        EXPECT_FALSE(wheelGun->awoke);
    });
}

TEST_F(InstantiateTest, UnknownNameFromOutsideIsLoggedBounded) {
    // Far too long for a log line, and the line break would make its tail look like a separate
    // entry.
    const std::string hostile = std::string(100000, 'x') + "\n[fake] line";
    Run([&] { EXPECT_EQ(Object::InstantiateTemplate(hostile), nullptr); });
    const auto entries = harness_.world().log().Entries();
    ASSERT_FALSE(entries.empty());
    const std::string& line = entries.back().text;
    // The logged name must be cut short and its line break removed.
    EXPECT_LT(line.size(), 300u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(InstantiateTest, ComponentFormReturnsTheCopyAndUncopyableComponentsAreReported) {
    Run([&] {
        GameObject& original = GameObject::Create("thing");
        original.AddComponent<NoCopy>();
        Gun& gun = original.AddComponent<Gun>();
        gun.ammo = 11;
        GameObject& parent = GameObject::Create("parent");
        // Copies the whole object that holds the Gun and returns the matching Gun of the copy,
        // placed under the given parent.
        Gun& copy = Object::Instantiate(gun, &parent.transform());
        EXPECT_NE(&copy, &gun);
        EXPECT_EQ(copy.ammo, 11);
        EXPECT_EQ(copy.transform().parent(), &parent.transform());
        // The component that can't be copied is left out and reported; the rest of the copy still
        // goes ahead.
        EXPECT_EQ(copy.GetComponent<NoCopy>(), nullptr);
    });
    EXPECT_TRUE(harness_.world().log().Contains("cannot be copied", LogLevel::Error));
}

TEST_F(InstantiateTest, CopyOfALiveObjectKeepsItsCurrentFieldsButStartsFresh) {
    Run([&] {
        GameObject& original = GameObject::Create("r");
        Recorder& r = original.AddComponent<Recorder>();
        r.total = 9;
        r.SetEnabled(false);
        Recorder& copy = Object::Instantiate(r);
        EXPECT_EQ(copy.total, 9);
        // The disabled state is copied along with the fields, yet the copy is awake because its
        // object is active.
        EXPECT_FALSE(copy.enabled());
        EXPECT_FALSE(copy.isActiveAndEnabled());
        EXPECT_TRUE(copy.awake());
    });
}

}  // namespace
}  // namespace sk

/*
 * Checks how a world swaps one scene for another: when the old objects go, and when the new ones
 * wake and start. The fixture registers builders, functions that fill a world with a scene's
 * objects and run when that scene is loaded. A test either loads a scene at once with
 * LoadSceneNow, or requests one with LoadScene and steps a frame, at whose end the swap takes
 * place. Static calls such as GameObject::Find go inside harness_.Run, so that they act on the
 * harness's world.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

struct Starter : MonoBehaviour {};

// Requests a scene from its own Update, so the request arrives in the middle of a frame. Setting
// target arms it, and clearing target afterwards makes that a single request.
struct Loader : MonoBehaviour {
    std::string target;
    bool heldDuringFrame = false;
    void Update() override {
        if (target.empty())
            return;
        SceneManager::LoadScene(target);
        // LoadScene only queues the swap, so this component is still alive here and may touch its
        // own fields.
        heldDuringFrame = world().scenes().holdMessages();
        target.clear();
    }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        World& w = harness_.world();
        w.scenes().AddBuilder("Login", [](World& world) {
            world.CreateGameObject("LoginController").AddComponent<Loader>();
        });
        w.scenes().AddBuilder("MainMenu", [](World& world) {
            GameObject& menu = world.CreateGameObject("Menu");
            menu.AddComponent<Starter>();
            GameObject& child = world.CreateGameObject("Button");
            child.transform().SetParent(&menu.transform());
        });
    }
    World& world() { return harness_.world(); }
    testing::WorldHarness harness_;
};

TEST_F(SceneTest, LoadReplacesSceneObjectsAtTheEndOfTheFrameButKeepsSurvivors) {
    std::vector<std::string> loaded;
    world().scenes().sceneLoaded += [&](const std::string& name) { loaded.push_back(name); };
    Handle<GameObject> survivor;
    Handle<GameObject> survivorChild;
    Handle<Loader> loader;
    // Swaps the scene without a frame being stepped, so LoginController can already be found in
    // the Run below.
    ASSERT_TRUE(world().scenes().LoadSceneNow("Login"));
    harness_.Run(0, [&] {
        survivor = &GameObject::Create("GameSession");
        survivorChild = &GameObject::Create("child");
        survivorChild->transform().SetParent(&survivor->transform());
        Object::DontDestroyOnLoad(survivorChild.Get());  // marks its root
        loader = GameObject::Find("LoginController")->GetComponent<Loader>();
        loader->target = "MainMenu";
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Login");
    });
    harness_.StepFrames(1);
    // The loader is destroyed with its scene. A Handle then compares equal to null, where a raw
    // pointer would dangle.
    EXPECT_TRUE(loader == nullptr);
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(survivorChild);
    EXPECT_EQ(world().scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Login", "MainMenu"}));
    harness_.Run(0, [&] {
        GameObject* menu = GameObject::Find("Menu");
        ASSERT_NE(menu, nullptr);
        Starter* s = menu->GetComponent<Starter>();
        EXPECT_TRUE(s->awake());
        EXPECT_FALSE(s->started());  // starts in the next frame
        EXPECT_NE(GameObject::Find("Menu/Button"), nullptr);
        // The swap came at the end of the last frame and no frame has passed since, so the level
        // time still reads 0.
        EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    });
    harness_.StepFrames(1);
    harness_.Run(0, [&] {
        EXPECT_TRUE(GameObject::Find("Menu")->GetComponent<Starter>()->started());
        EXPECT_GT(Time::timeSinceLevelLoad(), 0.0f);
        EXPECT_EQ(world().SceneObjects().size(), 4u);  // session, child, menu, button
    });
}

TEST_F(SceneTest, MessagesAreHeldFromTheRequestUntilTheSceneIsLoaded) {
    ASSERT_TRUE(world().scenes().LoadSceneNow("Login"));
    Loader* loader = nullptr;
    bool heldWhileBuilding = false;
    world().scenes().AddBuilder("Map",
                                [&](World& w) { heldWhileBuilding = w.scenes().holdMessages(); });
    harness_.Run(0, [&] {
        loader = GameObject::Find("LoginController")->GetComponent<Loader>();
        loader->target = "Map";
    });
    // Setting target is not yet a request; Loader's Update makes it during the frame stepped next.
    EXPECT_FALSE(world().scenes().holdMessages());
    harness_.StepFrames(1);
    EXPECT_TRUE(heldWhileBuilding);
    EXPECT_FALSE(world().scenes().holdMessages());
    world().scenes().SetMessageHold(true);
    EXPECT_TRUE(world().scenes().holdMessages());
}

TEST_F(SceneTest, BuilderFieldsAreSetBeforeAwakeAndTheSceneWakesTogether) {
    struct Spawn : MonoBehaviour {
        int team = 0;
        int teamAtAwake = -1;
        bool partnerFoundAtAwake = false;
        void Awake() override {
            teamAtAwake = team;
            partnerFoundAtAwake = GameObject::Find("B") != nullptr;
        }
    };
    world().scenes().AddBuilder("Arena", [](World& w) {
        // In a builder AddComponent returns before Awake runs, so team is already 1 when Awake
        // copies it. Were Awake run at once, teamAtAwake would be 0.
        w.CreateGameObject("A").AddComponent<Spawn>().team = 1;
        GameObject& b = w.CreateGameObject("B");
        b.AddComponent<Spawn>().team = 2;
        // Switching the object off and on during the build must not cost it its Awake: teamAtAwake
        // would then stay at -1.
        b.SetActive(false);
        b.SetActive(true);
    });
    ASSERT_TRUE(world().scenes().LoadSceneNow("Arena"));
    harness_.Run(0, [&] {
        Spawn* a = GameObject::Find("A")->GetComponent<Spawn>();
        Spawn* b = GameObject::Find("B")->GetComponent<Spawn>();
        EXPECT_EQ(a->teamAtAwake, 1);
        EXPECT_EQ(b->teamAtAwake, 2);
        EXPECT_TRUE(a->partnerFoundAtAwake);  // every object is in place before any Awake
        // Outside a build scope Awake runs inside AddComponent, as scripts expect.
        Spawn& late = GameObject::Create("C").AddComponent<Spawn>();
        late.team = 3;
        // 0 is the field's default, read before team became 3; -1 would mean that Awake had not
        // run at all.
        EXPECT_EQ(late.teamAtAwake, 0);
        {
            // Holds Awake back until the outermost scope closes. The nested scope ends first and D
            // must still be asleep after it, or a helper with its own scope could wake half-built
            // objects.
            World::BuildScope scope(world());
            Spawn& d = GameObject::Create("D").AddComponent<Spawn>();
            d.team = 4;
            { World::BuildScope nested(world()); }
            EXPECT_FALSE(d.awake());
        }
        EXPECT_EQ(GameObject::Find("D")->GetComponent<Spawn>()->teamAtAwake, 4);
    });
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    ASSERT_TRUE(world().scenes().LoadSceneNow("Login"));
    // The name is refused at the request: LoadScene returns false and queues nothing, so the next
    // frame leaves Login active and loadCount at the 1 it got from LoadSceneNow.
    harness_.Run(0, [&] { EXPECT_FALSE(SceneManager::LoadScene("NoSuchMap")); });
    harness_.StepFrames(1);
    EXPECT_EQ(world().scenes().activeSceneName(), "Login");
    EXPECT_EQ(world().scenes().loadCount(), 1);
    EXPECT_TRUE(world().log().Contains("NoSuchMap", LogLevel::Error));
}

TEST_F(SceneTest, ProcessWideBuildersServeEveryWorld) {
    // Registered without a world, unlike AddBuilder. Nothing here takes the entry out again, so
    // its name should differ from those of other tests in the process.
    SceneSystem::RegisterBuilder("SharedArena", [](World& w) { w.CreateGameObject("Arena"); });
    testing::WorldHarness two(2);
    for (std::size_t i = 0; i < two.size(); ++i) {
        ASSERT_TRUE(two[i].scenes().LoadSceneNow("SharedArena"));
        two.Run(i, [&] { EXPECT_NE(GameObject::Find("Arena"), nullptr); });
    }
}

}  // namespace
}  // namespace sk

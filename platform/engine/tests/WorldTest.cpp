/*
 * Checks that worlds in one process stay apart and that a frame runs its parts in a fixed order.
 * Most tests build a harness, use Run(i, ...) to make world i current for the static calls, step
 * some frames and then read the results. State that looks global, such as static fields, events,
 * random numbers and preferences, is looked up through the current world, so the same line gives
 * different answers in different worlds.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// A game singleton with a per-world static instance and static event.
struct Session : MonoBehaviour {
    // Each world has its own value behind this one static name; inside Run, * and -> reach the
    // value of the current world.
    static WorldStatic<Handle<Session>> instance;
    static StaticEvent<int> Scored;
    static WorldStatic<float> period;
    static WorldStatic<int> starts;
    int score = 0;
    void Start() override { ++*starts; }
    void Awake() override {
        // Tested before instance is written, so a second copy leaves the first one in place. It
        // returns early, so the copy never asks to outlive its scene.
        if (*instance) {
            Destroy(gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void Add(int points) {
        score += points;
        // Sends the running total, not the points just added: Add(3) and then Add(4) report 3 and
        // 7.
        Scored.Invoke(score);
    }
};
WorldStatic<Handle<Session>> Session::instance;
StaticEvent<int> Session::Scored;
// The value each world starts from; a write in one world leaves 220 in the others.
WorldStatic<float> Session::period{220.0f};
WorldStatic<int> Session::starts;

// A service takes its world in the constructor, which is how Service can build it on the first
// request.
struct Counter {
    explicit Counter(World& w) : world(&w) {}
    World* world;
    int hits = 0;
};

TEST(WorldTest, TwoWorldsKeepSeparateStaticInstancesAndEvents) {
    testing::WorldHarness h(2);
    std::vector<int> seen0;
    std::vector<int> seen1;
    h.Run(0, [&] {
        GameObject::Create("Session").AddComponent<Session>();
        GameObject::Create("Session").AddComponent<Session>();  // a second copy removes itself
        Session::Scored += [&](int s) { seen0.push_back(s); };
        *Session::period = 300.0f;
    });
    h.Run(1, [&] {
        GameObject::Create("Session").AddComponent<Session>();
        Session::Scored += [&](int s) { seen1.push_back(s); };
    });
    h.StepFrames(1);
    h.Run(0, [&] {
        Session::instance->Add(10);
        EXPECT_EQ(Object::FindObjectsOfType<Session>().size(), 1u);
        EXPECT_EQ(*Session::starts, 1);  // the removed copy never started
        EXPECT_FLOAT_EQ(*Session::period, 300.0f);
    });
    h.Run(1, [&] {
        Session::instance->Add(3);
        Session::instance->Add(4);
        EXPECT_FLOAT_EQ(*Session::period, 220.0f);
    });
    EXPECT_EQ(seen0, (std::vector<int>{10}));
    EXPECT_EQ(seen1, (std::vector<int>{3, 7}));
    // Get with a world reads its value from outside Run, when no world is current.
    EXPECT_NE(Session::instance.Get(h[0]).Get(), Session::instance.Get(h[1]).Get());
}

TEST(WorldTest, SecondSingletonInANewSceneIsGoneBeforeTheNextFrame) {
    testing::WorldHarness h(1);
    h.world().scenes().AddBuilder(
        "Menu", [](World& w) { w.CreateGameObject("Session").AddComponent<Session>(); });
    ASSERT_TRUE(h.world().scenes().LoadSceneNow("Menu"));
    // Lets the first Session start, so starts is 1 before the scene is loaded again.
    h.StepFrames(1);
    // The first Session outlives this reload through DontDestroyOnLoad, so the new scene's Session
    // meets it in Awake.
    h.Run(0, [&] { SceneManager::LoadScene("Menu"); });
    h.StepFrames(1);  // loads at the end of this frame; the copy destroys itself in Awake
    h.Run(0, [&] {
        EXPECT_EQ(Object::FindObjectsOfType<Session>(true).size(), 1u);
        EXPECT_EQ(*Session::starts, 1);
    });
}

TEST(WorldTest, ServicesArePerWorldAndMadeOnce) {
    testing::WorldHarness h(2);
    Counter& a = h[0].Service<Counter>();
    ++a.hits;
    EXPECT_EQ(&h[0].Service<Counter>(), &a);
    EXPECT_EQ(h[0].Service<Counter>().hits, 1);
    EXPECT_EQ(h[1].Service<Counter>().hits, 0);
    EXPECT_EQ(h[1].Service<Counter>().world, &h[1]);
    // FindService only looks and builds nothing: null for a type this world has no service of.
    EXPECT_EQ(h[1].FindService<std::string>(), nullptr);
}

TEST(WorldTest, PostedFunctionsRunAtTheStartOfTheNextFrameFromAnyThread) {
    testing::WorldHarness h(1);
    World& w = h.world();
    std::vector<std::string> order;
    std::int64_t frameSeen = -1;
    World* currentSeen = nullptr;
    w.AddHook(FramePhase::FrameStart, [&] { order.push_back("hook"); });
    // The join makes sure the function is queued before the frame is stepped, and keeps the two
    // threads from touching order at the same time.
    std::thread([&] {
        w.Post([&] {
            order.push_back("posted");
            frameSeen = w.clock().frameCount();
            currentSeen = World::Current();
        });
    }).join();
    // Post only queues; nothing runs on the posting thread.
    EXPECT_TRUE(order.empty());
    h.StepFrames(1);
    // Posted functions come before the FrameStart hooks. The frame count has already gone up to 1
    // by then, and the world is current.
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "hook"}));
    EXPECT_EQ(frameSeen, 1);
    EXPECT_EQ(currentSeen, &w);
}

TEST(WorldTest, HooksRunAtTheirPhasesAndCanBeRemoved) {
    testing::WorldHarness h(1, 0.04f);  // two fixed steps per frame
    World& w = h.world();
    struct Script : MonoBehaviour {
        std::vector<std::string>* out = nullptr;
        void FixedUpdate() override { out->push_back("FixedUpdate"); }
        void Update() override { out->push_back("Update"); }
        void LateUpdate() override { out->push_back("LateUpdate"); }
    };
    std::vector<std::string> order;
    // The out pointer has to be set before the first frame, since the script's messages write
    // through it unchecked.
    h.Run(0, [&] { GameObject::Create("s").AddComponent<Script>().out = &order; });
    float stepSeen = 0;
    w.OnPhysicsStep([&](float dt) {
        stepSeen = dt;
        order.push_back("physics");
    });
    // The returned value is what RemoveHook needs later to find this hook.
    const auto after = w.AddHook(FramePhase::AfterUpdate, [&] { order.push_back("afterUpdate"); });
    w.AddHook(FramePhase::AfterLateUpdate, [&] { order.push_back("afterLate"); });
    w.AddHook(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    h.StepFrames(1);
    // Physics follows FixedUpdate within each fixed step, so the two alternate; a frame of 0.04
    // holds two steps of 0.02.
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "physics", "FixedUpdate", "physics",
                                               "Update", "afterUpdate", "LateUpdate", "afterLate",
                                               "end"}));
    EXPECT_FLOAT_EQ(stepSeen, 0.02f);
    order.clear();
    w.RemoveHook(after);
    h.StepFrames(1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "afterUpdate"), 0);
}

TEST(WorldTest, ClockCountsFramesScalesTimeAndReportsFixedValuesInsideSteps) {
    testing::WorldHarness h(1, 0.1f);
    World& w = h.world();
    struct Probe : MonoBehaviour {
        float fixedDelta = 0;
        float frameDelta = 0;
        // The same call gives the fixed step here and the scaled frame time in Update.
        void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
        void Update() override { frameDelta = Time::deltaTime(); }
    };
    Probe* p = nullptr;
    h.Run(0, [&] { p = &GameObject::Create("p").AddComponent<Probe>(); });
    h.StepFrames(2);
    EXPECT_EQ(w.clock().frameCount(), 2);
    EXPECT_NEAR(w.clock().time(), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(p->frameDelta, 0.1f);
    w.clock().SetTimeScale(0.5f);
    w.clock().SetTimeScale(-1.0f);  // refused
    h.StepFrames(2);
    // The first two frames add 0.2 and the next two 0.05 each at half speed, 0.3 in all; unscaled
    // time gets the full 0.1 per frame and reads 0.4.
    EXPECT_NEAR(w.clock().time(), 0.3f, 1e-6);
    EXPECT_NEAR(w.clock().unscaledTime(), 0.4f, 1e-6);
    EXPECT_FLOAT_EQ(p->frameDelta, 0.05f);
    w.Step(-1.0f);  // bad frame times count as zero
    EXPECT_NEAR(w.clock().unscaledTime(), 0.4f, 1e-6);
}

TEST(WorldTest, WallClockIsInjectablePerWorld) {
    testing::WorldHarness h(2, 0.5f);
    // The set time moves on with the frames: two of 0.5 seconds add 1 second. The offset of 3
    // hours shows only in localNow.
    h[0].clock().SetWallClock(1'700'000'000.0);
    h[0].clock().SetUtcOffset(3 * 3600.0);
    h.StepFrames(2);
    h.Run(0, [&] {
        EXPECT_DOUBLE_EQ(Time::utcNow(), 1'700'000'001.0);
        EXPECT_DOUBLE_EQ(Time::localNow(), 1'700'000'001.0 + 3 * 3600.0);
        using namespace std::chrono;
        EXPECT_EQ(duration_cast<seconds>(Time::utcNowPoint().time_since_epoch()).count(),
                  1'700'000'001);
    });
    // The other world still reads the real clock.
    const double real =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The 60 seconds of slack cover the time between the two readings on a slow machine.
    EXPECT_NEAR(h[1].clock().utcNow(), real, 60.0);
}

TEST(WorldTest, RandomSourceIsSeededPerWorld) {
    auto draw = [](World& w) {
        // Random::Range takes no world, so the scope decides whose source it draws from.
        World::Scope scope(w);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(Random::Range(0, 1000));
        return v;
    };
    WorldOptions a;
    a.seed = 42;
    WorldOptions b = a;
    WorldOptions c = a;
    c.seed = 43;
    World wa(a);
    World wb(b);
    World wc(c);
    // Equal seeds give equal sequences. Each draw moves its world's source on by 20 numbers, so
    // the next line compares numbers 21 to 40 of wa with the first 20 of wc.
    EXPECT_EQ(draw(wa), draw(wb));
    EXPECT_NE(draw(wa), draw(wc));
    World::Scope scope(wa);
    for (int i = 0; i < 200; ++i) {
        // The integer range leaves out its upper end, so 5 must not come up; the float check below
        // accepts both ends.
        const int r = Random::Range(3, 5);
        EXPECT_TRUE(r == 3 || r == 4) << r;
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
        // The extra 0.0001 allows for rounding in the length of a point near the surface.
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
    }
}

TEST(WorldTest, DeviceObjectsLiveInTheWorldsOwnDataFolder) {
    // Kept outside the block so that the path can still be checked once the harness is gone.
    std::filesystem::path folder;
    {
        testing::WorldHarness h(2);
        folder = h[0].dataFolder();
        EXPECT_NE(h[0].dataFolder(), h[1].dataFolder());
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        h.Run(0, [&] {
            PlayerPrefs::SetInt("remember_account", 1);
            EXPECT_EQ(Application::persistentDataPath(), folder.string());
        });
        h.Run(1, [&] { EXPECT_FALSE(PlayerPrefs::HasKey("remember_account")); });
        // Read again after world 1 has used its own preferences, to show that the two stores do
        // not mix.
        h.Run(0, [&] { EXPECT_EQ(PlayerPrefs::GetInt("remember_account"), 1); });
        h[1].device().SetAppVersion("2.5");
        h.Run(1, [&] { EXPECT_EQ(Application::version(), "2.5"); });
    }
    EXPECT_FALSE(std::filesystem::exists(folder));  // temp folders go with the harness
}

TEST(WorldTest, ApplicationMessagesReachActiveScripts) {
    testing::WorldHarness h(1);
    struct Listener : MonoBehaviour {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    Listener* l = nullptr;
    h.Run(0, [&] { l = &GameObject::Create("l").AddComponent<Listener>(); });
    h.world().SendApplicationPause(true);
    h.world().SendApplicationPause(false);
    // No frame is stepped in this test, so the pause, resume and quit messages must reach the
    // script during these calls.
    h.Run(0, [&] { Application::Quit(); });
    EXPECT_EQ(l->got, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(h.world().quitting());
}

}  // namespace
}  // namespace sk

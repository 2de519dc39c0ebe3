/*
 * Checks the order and timing of script callbacks, activation, destruction and fixed steps. The
 * fixture points PendingJournal at its own journal, the recorder scripts write their callbacks
 * there, and Take returns what came in since the last look. Most tests change objects inside Run,
 * step some frames of 0.02 s and compare the journal or the script's counters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/engine/tests/Recorder.h"

namespace sk {
namespace {

using test::EarlyRecorder;
using test::PendingJournal;
using test::Recorder;
using Journal = std::vector<std::string>;

// One world at 0.02 s per frame, the same length as the default fixed step, so a normal frame
// holds exactly one fixed step.
class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() : harness_(1, 0.02f) { PendingJournal() = &journal_; }
    void TearDown() override { PendingJournal() = nullptr; }
    // The shared pointer must not outlast journal_, which dies with the fixture.
    ~LifecycleTest() override { PendingJournal() = nullptr; }

    World& world() { return harness_.world(); }
    template <class Fn>
    void Run(Fn&& fn) {
        harness_.Run(0, fn);
    }
    // Hands over the entries and leaves the journal empty, so each check sees just what happened
    // since the one before.
    Journal Take() { return std::exchange(journal_, {}); }

    Journal journal_;  // outlives the worlds: teardown sends OnDestroy
    testing::WorldHarness harness_;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrderAndStartPrecedesTheFirstFrame) {
    Run([&] { GameObject::Create("a").AddComponent<EarlyRecorder>(); });
    // Awake and OnEnable happen inside AddComponent, Start waits for the frame.
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable"}));
    harness_.StepFrames(1);  // 0.02 s: exactly one fixed step
    EXPECT_EQ(Take(), (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    harness_.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// Runs each case in a harness of its own, so that no time is left over from the case before. Two
// frames of 0.05 s give 2 and then 3 steps, as the 0.01 s left by the first carries over. A 10 s
// frame is cut to 1/3 s, which holds 16 whole steps of 0.02 s.
TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTimeWithACap) {
    struct Case {
        float frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02f, 5, 5},   // one per frame
        {0.01f, 6, 3},   // every other frame
        {0.05f, 2, 5},   // 2.5 per frame accumulates
        {10.0f, 1, 16},  // capped by the maximum frame time (1/3 s)
    };
    for (const Case& c : cases) {
        testing::WorldHarness h(1, c.frame);
        Recorder* r = nullptr;
        h.Run(0, [&] { r = &GameObject::Create("x").AddComponent<Recorder>(); });
        h.StepFrames(c.frames);
        EXPECT_EQ(r->fixedUpdates, c.expectedSteps) << "frame " << c.frame;
        // The cap limits fixed steps, not updates: the 10 s frame still gets its single Update.
        EXPECT_EQ(r->updates, c.frames);
    }
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeLateUpdateAndSkipsThatUpdate) {
    struct Spawner : MonoBehaviour {
        Recorder* spawned = nullptr;
        void Update() override {
            if (spawned == nullptr)
                spawned = &gameObject().AddComponent<EarlyRecorder>();
        }
    };
    Spawner* spawner = nullptr;
    Run([&] { spawner = &GameObject::Create("s").AddComponent<Spawner>(); });
    harness_.StepFrames(1);
    ASSERT_NE(spawner->spawned, nullptr);
    // There is no FixedUpdate, because the frame's fixed steps were over before Update added the
    // script.
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.LateUpdate"}));
    EXPECT_EQ(spawner->spawned->updates, 0);
    harness_.StepFrames(1);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* go = nullptr;
    Run([&] {
        go = &GameObject::Create("a");
        go->SetActive(false);
        go->AddComponent<EarlyRecorder>();
    });
    harness_.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    Run([&] { go->SetActive(true); });
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable"}));
    Run([&] { go->SetActive(false); });
    Run([&] { go->SetActive(true); });
    // Awake is not repeated; switching the object off and on again gives just the disable and
    // enable pair.
    EXPECT_EQ(Take(), (Journal{"r.OnDisable", "r.OnEnable"}));
    harness_.StepFrames(1);
    // Start was still owed, since no frame has run while the object was active.
    EXPECT_EQ(Take().front(), "r.Start");
}

TEST_F(LifecycleTest, DisabledScriptAwakesButDoesNotStartUntilEnabled) {
    Recorder* r = nullptr;
    Run([&] {
        GameObject& go = GameObject::Create("a");
        // Inactive first, because AddComponent on an active object would wake and enable the
        // script before SetEnabled(false) could act.
        go.SetActive(false);
        r = &go.AddComponent<EarlyRecorder>();
        r->SetEnabled(false);
        go.SetActive(true);
    });
    harness_.StepFrames(2);
    EXPECT_EQ(Take(), (Journal{"r.Awake"}));
    Run([&] { r->SetEnabled(true); });
    harness_.StepFrames(1);
    EXPECT_EQ(Take(),
              (Journal{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndReparentingFollowsTheParent) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Run([&] {
        parent = &GameObject::Create("parent");
        child = &GameObject::Create("child");
        child->AddComponent<EarlyRecorder>();
        child->transform().SetParent(&parent->transform());
    });
    Take();
    Run([&] { parent->SetActive(false); });
    // The child's own flag is untouched; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (Journal{"r.OnDisable"}));
    // The parent is still inactive, so leaving it is what enables the child again.
    Run([&] { child->transform().SetParent(nullptr); });
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (Journal{"r.OnEnable"}));
}

// Destroy marks the victim in Update, yet its handle stays valid for the rest of that frame's
// callbacks. OnDisable and OnDestroy come after LateUpdate.
TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : MonoBehaviour {
        Handle<GameObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (GameObject* v = victim.Get()) {
                Destroy(v);
                // Reads the handle right after Destroy, while the object must still count as
                // alive.
                sawAliveAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    Killer* killer = nullptr;
    Handle<Recorder> recorder;
    Run([&] {
        GameObject& victim = GameObject::Create("victim");
        recorder = &victim.AddComponent<EarlyRecorder>();
        killer = &GameObject::Create("killer").AddComponent<Killer>();
        killer->victim = &victim;
    });
    harness_.StepFrames(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(recorder);
    const Journal j = Take();
    ASSERT_GE(j.size(), 2u);
    // The victim still got its LateUpdate of that frame.
    EXPECT_EQ((Journal{j.end() - 3, j.end()}),
              (Journal{"r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    Run([&] { EXPECT_EQ(GameObject::Find("victim"), nullptr); });
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Handle<GameObject> go;
    Run([&] {
        go = &GameObject::Create("temp");
        Object::Destroy(go.Get(), 0.1f);
    });
    harness_.StepFrames(4);  // 0.08 s
    EXPECT_TRUE(go);
    // Five such frames add up to just under 0.1 in binary fractions, which
    // WorldClock::kDueTolerance allows for.
    harness_.StepFrames(1);  // 0.10 s
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObjectAndTransformCannotBeDestroyed) {
    GameObject* go = nullptr;
    Handle<Recorder> r;
    Run([&] {
        go = &GameObject::Create("a");
        r = &go->AddComponent<EarlyRecorder>();
        Object::Destroy(r.Get());
        // Refused with a logged error, since an object keeps its transform for as long as it
        // lives.
        Object::Destroy(&go->transform());
    });
    harness_.StepFrames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The one component left is the transform.
    EXPECT_EQ(go->componentCount(), 1);
    EXPECT_TRUE(world().log().Contains("transform", LogLevel::Error));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysTheWholeTreeAndHandlesGoMissing) {
    Handle<GameObject> parent;
    Handle<GameObject> child;
    Handle<Transform> childTransform;
    Handle<Recorder> grandChildScript;
    Run([&] {
        parent = &GameObject::Create("p");
        child = &GameObject::Create("c");
        child->transform().SetParent(&parent->transform());
        GameObject& g = GameObject::Create("g");
        g.transform().SetParent(&child->transform());
        // The only script sits at the lowest level, so its callbacks show that destruction went
        // down through the whole tree.
        grandChildScript = &g.AddComponent<EarlyRecorder>();
        childTransform = &child->transform();
    });
    Take();
    // The callbacks run before this returns, with no frame needed.
    Run([&] { Object::DestroyImmediate(parent.Get()); });
    EXPECT_EQ(Take(), (Journal{"r.OnDisable", "r.OnDestroy"}));
    for (bool alive : {static_cast<bool>(parent), static_cast<bool>(child),
                       static_cast<bool>(childTransform), static_cast<bool>(grandChildScript)}) {
        EXPECT_FALSE(alive);
    }
    EXPECT_TRUE(parent == nullptr);
    harness_.StepFrames(1);  // memory released at the end of the frame
    EXPECT_EQ(world().SceneObjects().size(), 0u);
}

TEST_F(LifecycleTest, ScriptDestroyedBeforeStartNeverStartsButSeesOnDestroy) {
    Run([&] {
        GameObject& go = GameObject::Create("a");
        go.AddComponent<EarlyRecorder>();
        // The script is awake and enabled but has had no frame, so it is owed OnDisable and
        // OnDestroy but no Start.
        Object::Destroy(go);
    });
    harness_.StepFrames(2);
    // Destroyed before its first frame: no Start and no frame callbacks.
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    // Never-active objects get no OnDestroy at all.
    Run([&] {
        GameObject& go = GameObject::Create("b");
        // Keeps the script from ever waking, so there is no Awake for an OnDestroy to answer.
        go.SetActive(false);
        go.AddComponent<EarlyRecorder>();
        Object::Destroy(go);
    });
    harness_.StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

// Hider is added first, so its Awake turns the object off before the recorder's turn comes. The
// recorder must then be held back, and wake when the object is next activated.
TEST_F(LifecycleTest, DeactivatingInAwakeHoldsTheRestOfTheObjectUntilReactivated) {
    struct Hider : MonoBehaviour {
        void Awake() override { gameObject().SetActive(false); }
    };
    GameObject* go = nullptr;
    Run([&] {
        go = &GameObject::Create("a");
        // Inactive while the scripts are added, so that both are in place when SetActive(true)
        // starts waking them.
        go->SetActive(false);
        go->AddComponent<Hider>();
        go->AddComponent<EarlyRecorder>();
        go->SetActive(true);
    });
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(Take().empty());  // the recorder has not woken
    harness_.StepFrames(1);
    Run([&] { go->SetActive(true); });  // Hider is awake already: nothing hides it now
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable"}));
}

// Changes the set of scripts while the engine is going through it: a component added in Start,
// then in the second Update another script destroyed, a new object created and the running script
// disabled.
TEST_F(LifecycleTest, ReentrantChangesInsideCallbacksAreSafe) {
    struct Chaos : MonoBehaviour {
        Handle<GameObject> other;
        int frames = 0;
        void Start() override { gameObject().AddComponent<EarlyRecorder>(); }
        void Update() override {
            if (++frames == 2) {
                DestroyImmediate(other.Get());  // kills a script later in the list
                GameObject::Create("spawned").AddComponent<EarlyRecorder>();
                SetEnabled(false);  // and itself
            }
        }
    };
    Chaos* chaos = nullptr;
    Handle<Recorder> victim;
    Run([&] {
        chaos = &GameObject::Create("chaos").AddComponent<Chaos>();
        GameObject& v = GameObject::Create("victim");
        victim = &v.AddComponent<Recorder>();
        chaos->other = &v;
    });
    harness_.StepFrames(4);
    EXPECT_FALSE(victim);
    // Disabled in its second Update, so the last two of the four frames pass it by.
    EXPECT_EQ(chaos->frames, 2);
    Run([&] {
        EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);  // on chaos and spawned
        // One recorder came from Chaos::Start and one from the spawned object; the victim's is
        // gone.
        EXPECT_EQ(world().CountActive<Recorder>(), 2);
    });
}

TEST_F(LifecycleTest, CallbackExceptionIsLoggedAndOtherScriptsStillRun) {
    struct Thrower : MonoBehaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Recorder* r = nullptr;
    Run([&] {
        // Created before the recorder, so the exception comes ahead of the recorder's Update and
        // must not end the pass.
        GameObject::Create("t").AddComponent<Thrower>();
        r = &GameObject::Create("r").AddComponent<Recorder>();
    });
    harness_.StepFrames(2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_TRUE(world().log().Contains("boom", LogLevel::Error));
}

}  // namespace
}  // namespace sk

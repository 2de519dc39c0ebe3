/*
 * Builds a small object tree in a harness world and checks what the engine's lookups return from
 * it by name, path, tag, component type, children and parents, then covers message sending and
 * handles. The fixture constructor creates the tree, and googletest constructs a new fixture for
 * each test, so a test may wake, extend or destroy objects without affecting the next. Many
 * expectations turn on b, which is inactive and thereby hides its child c as well. Changes to the
 * tree are made inside harness_.Run; StepFrames then lets a deferred Object::Destroy take effect.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/engine/tests/Recorder.h"

namespace sk {
namespace {

using test::Recorder;

struct Marker : MonoBehaviour {
    int id = 0;
};
// Derives from Marker so that a query for Marker must return it too, while a query for Special
// must pass over plain Markers.
struct Special : Marker {};

class LookupTest : public ::testing::Test {
protected:
    LookupTest() {
        harness_.Run(0, [&] {
            // root { a (Marker 1) { b (inactive, Marker 2) { c (Special 3) } }, d (Marker 4) }
            root_ = &GameObject::Create("root");
            a_ = &Child("a", root_);
            b_ = &Child("b", a_);
            c_ = &Child("c", b_);
            d_ = &Child("d", root_);
            // The ids rise in the order the components are added, so a result such as {1, 2, 3, 4}
            // also proves creation order. Adding these in another order would break the expected
            // lists.
            a_->AddComponent<Marker>().id = 1;
            b_->AddComponent<Marker>().id = 2;
            c_->AddComponent<Special>().id = 3;
            d_->AddComponent<Marker>().id = 4;
            // Only b_ is switched off. c_ keeps its own flag and is inactive through its parent,
            // so waking b_ brings back both.
            b_->SetActive(false);
            d_->SetTag("Player");
        });
    }
    // Create takes no parent, so the new object is attached in a second step. The parent is
    // dereferenced and must not be null.
    GameObject& Child(const char* name, GameObject* parent) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetParent(&parent->transform());
        return go;
    }
    // Keeps the order of its input, so comparing ids checks order as well as content. Entries are
    // dereferenced and must not be null.
    static std::vector<int> Ids(const std::vector<Marker*>& markers) {
        std::vector<int> ids;
        for (Marker* m : markers)
            ids.push_back(m->id);
        return ids;
    }

    testing::WorldHarness harness_;
    // Raw pointers into the harness's world. Unlike a Handle they do not become null when their
    // object is destroyed, so a test that destroys one must stop using it.
    GameObject* root_ = nullptr;
    GameObject* a_ = nullptr;
    GameObject* b_ = nullptr;
    GameObject* c_ = nullptr;
    GameObject* d_ = nullptr;
};

TEST_F(LookupTest, FindsActiveObjectsByNameAndPath) {
    harness_.Run(0, [&] {
        struct Case {
            const char* query;
            GameObject* expected;
        };
        // A bare name matches at any depth here ("a" is a child of root), and a path works with or
        // without the leading slash. "root/a/b" names a real object but yields null because b is
        // inactive, and "root/zz" shows that a partly matching path counts as no match.
        const Case cases[] = {
            {"a", a_},
            {"root/a", a_},
            {"/root/d", d_},
            {"root/a/b", nullptr},
            {"b", nullptr},
            {"c", nullptr},
            {"zzz", nullptr},
            {"", nullptr},
            {"root/zz", nullptr},
        };
        for (const Case& c : cases)
            EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
        EXPECT_EQ(GameObject::FindWithTag("Player"), d_);
        // b and c carry no tag of their own either, but are left out as inactive; d is tagged
        // "Player".
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);  // root, a
    });
    // Transform::Find sees inactive children.
    EXPECT_EQ(root_->transform().Find("a/b/c"), &c_->transform());
}

TEST_F(LookupTest, ComponentsByTypeRespectActivityAndCreationOrder) {
    harness_.Run(0, [&] {
        EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 4}));
        EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
        // The one Special sits on c_, below the inactive b_, so it appears only when inactive
        // objects are asked for.
        EXPECT_EQ(Object::FindObjectOfType<Special>(), nullptr);
        EXPECT_EQ(Object::FindObjectOfType<Special>(true)->id, 3);
        EXPECT_EQ(harness_.world().CountActive<Marker>(), 2);
        // Waking b_ adds Marker 2 and, through c_, Special 3, so the count goes from 2 to 4 at
        // once, without a frame in between.
        b_->SetActive(true);
        EXPECT_EQ(harness_.world().CountActive<Marker>(), 4);
    });
}

// An indexed type is found exactly as by the walk over every component: the same activity
// rules and creation order, components added and destroyed after the index included.
TEST_F(LookupTest, AnIndexedTypeIsFoundAsByTheWalkOverEveryComponent) {
    World& world = harness_.world();
    // The reference result: visits components of every type and filters with dynamic_cast, so it
    // does not depend on the index for Marker. Returning true keeps the walk going.
    auto walked = [&](bool includeInactive) {
        std::vector<int> ids;
        world.ForEachComponent(includeInactive, [&](Component& c) {
            if (auto* m = dynamic_cast<Marker*>(&c))
                ids.push_back(m->id);
            return true;
        });
        return ids;
    };
    // Compares the indexed lookups with a fresh walk, so it can be called again after each change
    // to the world. The trace text tells which stage failed.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const bool includeInactive : {false, true})
            EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>(includeInactive)),
                      walked(includeInactive));
        EXPECT_EQ(Ids(world.FindComponents<Marker>()), walked(false));
        EXPECT_EQ(world.CountActive<Marker>(), static_cast<int>(walked(false).size()));
    };
    harness_.Run(0, [&] {
        world.IndexComponents<Marker>();
        world.IndexComponents<Marker>();  // a second call changes nothing
        check("existing components");
        GameObject& e = GameObject::Create("e");
        // A component that is not a Marker, which the lookups must leave out.
        e.AddComponent<Recorder>();
        // A derived type added after indexing Marker must still enter the results for Marker.
        e.AddComponent<Special>().id = 5;
        a_->AddComponent<Marker>().id = 6;
        check("added after the index");
        EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 4, 5, 6}));
        // a_ now holds Markers 1 and 6, and the list expected below shows that GetComponent picks
        // the first, id 1. Destroy is deferred, so the result is checked after the frames that
        // follow.
        Object::Destroy(a_->GetComponent<Marker>());
        b_->SetActive(true);
    });
    harness_.StepFrames(2);
    harness_.Run(0, [&] {
        check("one destroyed, one tree woken");
        // 2 and 3 come back ahead of 4 although they woke last: order follows creation, not
        // activation.
        EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{2, 3, 4, 5, 6}));
    });
}

TEST_F(LookupTest, ChildrenAndParentLookups) {
    // The search goes below direct children: with inactive objects included it reaches c, three
    // levels down.
    EXPECT_EQ(Ids(root_->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids(root_->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(root_->GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(root_->GetComponentInChildren<Special>(true)->id, 3);
    // In parents: inactive ancestors are skipped unless asked for.
    EXPECT_EQ(c_->GetComponentInParent<Marker>(true)->id, 3);
    // The search starts at the object itself and climbs, so the nearest comes first: c, b, a. root
    // has no Marker and adds nothing.
    EXPECT_EQ(Ids(c_->GetComponentsInParent<Marker>(true)), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(d_->GetComponentInParent<Marker>()->id, 4);
    EXPECT_EQ(d_->GetComponent<Special>(), nullptr);
    EXPECT_EQ(d_->GetComponents<Marker>().size(), 1u);
}

TEST_F(LookupTest, SendMessageCallsMatchingHandlersWithoutNeedingAReceiver) {
    Recorder* r1 = nullptr;
    Recorder* r2 = nullptr;
    harness_.Run(0, [&] {
        // Two receivers of the same type on one object, so a matching message should count 2
        // calls.
        r1 = &a_->AddComponent<Recorder>();
        r2 = &a_->AddComponent<Recorder>();
        r2->SetEnabled(false);  // disabled scripts still receive messages
        struct Case {
            const char* method;
            std::vector<std::any> args;
            int calls;
        };
        std::vector<Case> cases;
        cases.push_back({"Add", {5}, 2});
        // Arguments travel as std::any, so the handler is matched by the exact stored type as well
        // as by the name.
        cases.push_back({"Add", {std::string("x")}, 0});  // wrong type: no match
        cases.push_back({"Add", {}, 0});                  // wrong arity
        cases.push_back({"Missing", {}, 0});
        cases.push_back({"Tick", {}, 2});
        for (const Case& c : cases) {
            EXPECT_EQ(a_->SendMessageArgs(c.method, c.args), c.calls) << c.method;
        }
        // Still returns 0, but this option also logs an error. The "Missing" row above logs none,
        // which is why exactly one error is expected below.
        EXPECT_EQ(a_->SendMessageArgs("Missing", {}, SendMessageOptions::RequireReceiver), 0);
    });
    EXPECT_EQ(r1->total, 5);
    EXPECT_EQ(r2->total, 5);
    EXPECT_EQ(r1->ticks, 1);
    EXPECT_TRUE(harness_.world().log().Contains("Missing", LogLevel::Error));
    EXPECT_EQ(harness_.world().log().Count(LogLevel::Error), 1u);
    // Inactive objects get nothing; broadcast reaches active descendants.
    harness_.Run(0, [&] {
        Recorder& rc = c_->AddComponent<Recorder>();
        // c_ is inactive through b_, so even a direct send reaches nothing.
        EXPECT_EQ(c_->SendMessage("Tick"), 0);
        // The two calls are r1 and the disabled r2 on a_. Once b_ is awake, rc on c_ makes it
        // three.
        EXPECT_EQ(root_->BroadcastMessage("Tick"), 2);
        b_->SetActive(true);
        EXPECT_EQ(root_->BroadcastMessage("Tick"), 3);
        EXPECT_EQ(rc.ticks, 1);
    });
}

TEST_F(LookupTest, HandlersWithSeveralArgumentsAndOverloadsByType) {
    struct Hp : MonoBehaviour {
        static void DeclareMessages(MessageTable& t) {
            t.Add("Damage", &Hp::DamageBy);
            // The same name is registered twice; the argument types of a message decide which of
            // the two runs.
            t.Add("Damage", &Hp::DamageNamed);
            t.Add("Heal", &Hp::Heal);
        }
        float hp = 100;
        std::string lastAttacker;
        void DamageBy(float amount, int attacker) {
            hp -= amount;
            lastAttacker = std::to_string(attacker);
        }
        void DamageNamed(float amount, std::string attacker) {
            hp -= amount;
            lastAttacker = attacker;
        }
        void Heal(float amount) { hp += amount; }
    };
    harness_.Run(0, [&] {
        Hp& hp = d_->AddComponent<Hp>();
        EXPECT_EQ(d_->SendMessage("Damage", 10.0f, 1001), 1);
        EXPECT_EQ(hp.lastAttacker, "1001");
        EXPECT_EQ(d_->SendMessage("Damage", 5.0f, std::string("bot")), 1);
        EXPECT_EQ(hp.lastAttacker, "bot");
        EXPECT_EQ(d_->SendMessage("Damage", 5, 1001), 0);  // int is not float: no match
        EXPECT_EQ(d_->SendMessage("Heal", 1.5f), 1);
        // 100 - 10 - 5 + 1.5 = 86.5, so the refused call with an int amount took nothing off.
        EXPECT_FLOAT_EQ(hp.hp, 86.5f);
        EXPECT_TRUE(hp.messages().Has("Heal"));
        EXPECT_EQ(hp.messages().Find("Damage")->size(), 2u);
    });
}

TEST_F(LookupTest, HandlesCompareByTargetAndCastSafely) {
    Handle<Marker> m = a_->GetComponent<Marker>();
    Handle<Component> asComponent = m;
    Handle<MonoBehaviour> asScript = m;
    EXPECT_TRUE(asComponent == m);
    EXPECT_EQ(asComponent.As<Marker>().Get(), m.Get());
    // A cast to a type the target does not have gives an empty handle.
    EXPECT_FALSE(asComponent.As<Special>());
    EXPECT_TRUE(Handle<Marker>() == nullptr);
    // Handles that compare equal must hash equal, whatever their static type, or mixed use as keys
    // in an unordered container would miss.
    EXPECT_EQ(std::hash<Handle<Marker>>()(m), std::hash<Handle<Component>>()(asComponent));
    // Destroys the whole object, not the component, and at once: the handles must be empty without
    // a frame passing.
    harness_.Run(0, [&] { Object::DestroyImmediate(a_); });
    EXPECT_FALSE(m);
    EXPECT_FALSE(asScript);
    EXPECT_EQ(m.Get(), nullptr);
    EXPECT_TRUE(m == nullptr);
}

}  // namespace
}  // namespace sk

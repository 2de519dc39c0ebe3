/*
 * Gives the physics tests a private world, builders for simple scenes and a script that logs
 * callbacks. The fixture owns a harness whose world is held in scope for the length of a test;
 * objects go in through Box and Ball, and Steps advances the physics service directly. Recorder,
 * added to an object, appends each callback to a list that tests search by kind or compare in
 * order.
 */
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sk::physics_test {

// A case's label as a test name.
inline std::string CaseName(std::string label) {
    // GoogleTest accepts only letters, digits and underscores in parameter names, so "ray layer 8
    // only" becomes "ray_layer_8_only". Names must also be unique, so labels in one suite may not
    // differ in punctuation alone.
    for (char& ch : label) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return label;
}

// Records every trigger and contact callback its object receives, in order.
class Recorder : public MonoBehaviour {
public:
    struct Event {
        std::string kind;
        // The partner's name is stored as text, so it stays readable after that object is
        // destroyed.
        std::string other;
        // Left default-constructed for trigger events.
        Collision collision;
    };
    std::vector<Event> events;

    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }
    // Returns null when nothing matches. The pointer refers into events and is invalidated when a
    // later callback makes the vector grow or a test clears it.
    const Event* First(const std::string& kind) const {
        for (const auto& e : events) {
            if (e.kind == kind)
                return &e;
        }
        return nullptr;
    }

private:
    void Add(const char* kind, Collider& other) {
        events.push_back({kind, other.gameObject().name(), {}});
    }
    void Add(const char* kind, const Collision& c) {
        // The partner handle can be empty, in which case the name is recorded as an empty string.
        events.push_back({kind, c.gameObject ? c.gameObject->name() : "", c});
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, so harness_ must stay declared before scope_, which
    // is made from its world and is destroyed first.
    PhysicsFixture() : scope_(harness_.world()) {}

    World& world() { return harness_.world(); }
    PhysicsWorld& physics() { return world().Service<PhysicsWorld>(); }

    // Adds no Rigidbody, so the box is static. The size goes to the collider and not to the
    // transform, so a scale set later multiplies it.
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1},
                    int layer = 0, bool trigger = false) {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return go;
    }
    GameObject& Ball(const std::string& name, Vector3 position, float radius = 0.5f,
                     float mass = 1.0f) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        go.AddComponent<Rigidbody>().SetMass(mass);
        return go;
    }
    // Calls the simulation alone, without world frames, so simulated time is n * dt: 80 default
    // steps are 1.6 s.
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            physics().Simulate(dt);
    }

    testing::WorldHarness harness_;
    World::Scope scope_;
};

}  // namespace sk::physics_test

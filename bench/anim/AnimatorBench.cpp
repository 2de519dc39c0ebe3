/*
 * Measures the cost of a frame with many animators, a frame with many particle emitters, and a
 * single screen projection. Each benchmark builds its scene through a WorldHarness before the
 * timed loop, so building it is not timed. The animator benchmark also sets its parameters inside
 * the loop, and its 200 characters share one controller.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleSystem.h"

namespace {

// A character-like controller: a running base layer with footstep events and
// an upper-body layer switching on a trigger.
std::shared_ptr<sk::AnimatorController> CharacterController() {
    using Mode = sk::AnimatorConditionMode;
    auto c = std::make_shared<sk::AnimatorController>("Character");
    c->AddParameter("Speed_f", sk::AnimatorControllerParameterType::Float);
    c->AddParameter("Shoot", sk::AnimatorControllerParameterType::Trigger);
    sk::AnimationClip run("run", 0.8f, true);
    run.AddEvent(0.2f, "Footstep").AddEvent(0.6f, "Footstep");
    c->AddState("Idle", {"idle", 2.0f, true})
        .AddTransition("Run")
        .AddCondition(Mode::Greater, 0.6f, "Speed_f");
    // The gap between 0.4 and 0.6 keeps a speed in between from flipping the state back and forth;
    // 0.5 leaves either state as it is.
    c->AddState("Run", run).AddTransition("Idle").AddCondition(Mode::Less, 0.4f, "Speed_f");
    const int top = c->AddLayer("TopMovement");
    // Both layers have an Idle state, so the index from AddLayer is what tells them apart.
    c->AddState("Idle", {"top_idle", 1.0f, true}, top);
    c->AddState("Attack", {"top_attack", 0.3f}, top).AddExitTimeTransition("Idle", 1.0f, 0.1f);
    c->AddAnyStateTransition("Attack", top).AddCondition(Mode::If, 0, "Shoot");
    return c;
}

// One frame of 200 animated characters, each toggling its speed and shooting now and then.
void BM_AnimatorFrame(benchmark::State& state) {
    sk::testing::WorldHarness harness(1, 1.0f / 60.0f);
    std::vector<sk::Animator*> animators;
    const auto controller = CharacterController();
    harness.Run(0, [&] {
        for (int i = 0; i < 200; ++i) {
            auto& a = sk::GameObject::Create("character").AddComponent<sk::Animator>();
            a.SetRuntimeAnimatorController(controller);
            animators.push_back(&a);
        }
    });
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // The value changes every 30 frames and neighbours are opposite: at frame 29 character
            // 0 gets 0 and character 1 gets 1, at frame 30 they swap. So 100 of the 200 are at
            // each speed.
            animators[i]->SetFloat("Speed_f",
                                   ((frame / 30 + static_cast<int>(i)) % 2) ? 1.0f : 0.0f);
            // Each character fires once in 20 frames, which spreads the triggers to 10 per frame.
            if ((frame + static_cast<int>(i)) % 20 == 0)
                animators[i]->SetTrigger("Shoot");
        }
        harness.StepFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(animators.size()));
}
BENCHMARK(BM_AnimatorFrame);

// One frame of 50 looping emitters at steady state (about 100 live particles each).
void BM_ParticleFrame(benchmark::State& state) {
    sk::testing::WorldHarness harness(1, 1.0f / 60.0f);
    harness.Run(0, [&] {
        for (int i = 0; i < 50; ++i) {
            auto& ps = sk::GameObject::Create("smoke").AddComponent<sk::ParticleSystem>();
            ps.main().startLifetime = 2.0f;
            ps.emission().rateOverTime = 50.0f;
        }
    });
    // Longer than the 2 s lifetime, so births and deaths balance before timing starts: 50 per
    // second for 2 s makes the 100 live particles.
    harness.StepSeconds(2.5f);
    for (auto _ : state)
        harness.StepFrames(1);
}
BENCHMARK(BM_ParticleFrame);

// Screen projections as the HUD does for name tags.
void BM_WorldToScreen(benchmark::State& state) {
    sk::testing::WorldHarness harness(1);
    sk::Camera* camera = nullptr;
    harness.Run(0, [&] {
        auto& go = sk::GameObject::Create("Main Camera");
        go.transform().SetPosition({1, 2, -10});
        go.transform().SetEulerAngles({10, 20, 0});
        camera = &go.AddComponent<sk::Camera>();
    });
    float x = 0.0f;
    for (auto _ : state) {
        // A moving point gives the calls changing input.
        x += 0.01f;
        benchmark::DoNotOptimize(camera->WorldToScreenPoint({x, 1, 5}));
    }
}
BENCHMARK(BM_WorldToScreen);

}  // namespace

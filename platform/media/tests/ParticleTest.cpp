/*
 * Checks particle emission, ageing, stopping and hand editing by counting live particles frame by
 * frame. MakeSystem builds a system that does not start by itself; a test adjusts its modules,
 * calls Play or Emit, and steps the world. Emission and life are separate: a system that no longer
 * emits still counts as playing while particles live. Play and Stop reach child systems too unless
 * told otherwise.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/ParticleSystem.h"

namespace sk {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    // The step goes together with the rate and lifetime in MakeSystem; changing one of them shifts
    // the expected counts.
    ParticleTest() : harness_(1, 0.125f) {}

    // Rate 8 per second, 1 s lifetime, not playing yet.
    ParticleSystem& MakeSystem(const char* name = "fx", Transform* parent = nullptr) {
        ParticleSystem* ps = nullptr;
        harness_.Run(0, [&] {
            GameObject& go = GameObject::Create(name);
            if (parent != nullptr)
                go.transform().SetParent(parent);
            go.SetActive(false);
            ps = &go.AddComponent<ParticleSystem>();
            // Has to be set before the object is activated below, or the system could start on its
            // own.
            ps->main().playOnAwake = false;
            ps->main().startLifetime = 1.0f;
            ps->main().duration = 2.0f;
            ps->emission().rateOverTime = 8.0f;
            go.SetActive(true);
        });
        return *ps;
    }

    testing::WorldHarness harness_;
};

TEST_F(ParticleTest, LiveCountRisesToRateTimesLifetimeAndFallsAfterStop) {
    ParticleSystem& ps = MakeSystem();
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    std::vector<int> counts;
    for (int i = 0; i < 12; ++i) {
        harness_.StepFrames(1);
        counts.push_back(ps.particleCount());
    }
    // One particle per 0.125 s frame; each lives 8 frames.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8}));
    for (float left : ps.remainingLifetimes()) {
        // Strictly above zero, because a particle whose time has run out is removed in the same
        // frame.
        EXPECT_GT(left, 0.0f);
        EXPECT_LE(left, 1.0f);
    }

    // Stop ends emission and nothing more. One particle then dies per frame, so the eighth frame
    // reaches 0, and that is when the system counts as stopped.
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "live particles finish";
    counts.clear();
    for (int i = 0; i < 9; ++i) {
        harness_.StepFrames(1);
        counts.push_back(ps.particleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, StopClearAndPauseEachLeaveTheirState) {
    struct Case {
        const char* label;
        void (*act)(ParticleSystem&);
        int count;
        bool playing;
        bool emitting;
        int countAfterFrame;
    };
    // After four frames the oldest particle has lived at most half of its 1 s, so one more frame
    // kills none. Clear keeps the emitter running, hence 1 after a frame, while Pause halts both
    // ageing and emission and leaves 4.
    const Case cases[] = {
        {"stop emitting", [](ParticleSystem& p) { p.Stop(); }, 4, true, false, 4},
        {"stop and clear",
         [](ParticleSystem& p) { p.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); },
         0, false, false, 0},
        {"clear while playing", [](ParticleSystem& p) { p.Clear(); }, 0, true, true, 1},
        {"pause", [](ParticleSystem& p) { p.Pause(); }, 4, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ParticleSystem& ps = MakeSystem();
        ps.Play();
        harness_.StepFrames(4);
        ASSERT_EQ(ps.particleCount(), 4);
        c.act(ps);
        EXPECT_EQ(ps.particleCount(), c.count);
        EXPECT_EQ(ps.isPlaying(), c.playing);
        EXPECT_EQ(ps.isEmitting(), c.emitting);
        harness_.StepFrames(1);
        EXPECT_EQ(ps.particleCount(), c.countAfterFrame);
    }
}

TEST_F(ParticleTest, AOneShotSystemEmitsForItsDurationAndBurstsOnce) {
    ParticleSystem& ps = MakeSystem();
    ps.main().loop = false;
    ps.main().duration = 0.5f;
    // With no steady rate, the burst is the one source of particles and the counts show it alone.
    ps.emission().rateOverTime = 0.0f;
    ps.emission().bursts.push_back(ParticleSystemBurst{0.0f, 30, 1, 0.01f});
    ps.main().maxParticles = 20;
    ps.Play();
    harness_.StepFrames(1);
    EXPECT_EQ(ps.particleCount(), 20) << "capped by maxParticles";
    // Five frames are 0.625 s, past the 0.5 s duration but within the particles' 1 s life.
    harness_.StepFrames(4);
    EXPECT_FALSE(ps.isEmitting()) << "duration over";
    EXPECT_TRUE(ps.isPlaying());
    // Thirteen frames are 1.625 s, so the burst's particles have died and the system stops by
    // itself.
    harness_.StepFrames(8);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
    // Playing again starts a new cycle with its burst, also while the last
    // cycle's particles still live.
    ps.Play();
    // After 0.75 s emission is over while particles remain, so this Play starts a fresh cycle
    // instead of resuming one.
    harness_.StepFrames(6);
    ps.Play();
    EXPECT_TRUE(ps.isEmitting());
    harness_.StepFrames(1);
    EXPECT_EQ(ps.particleCount(), 20) << "the new burst fills up to the cap";
    // The higher cap makes a repeated burst visible: with room for it, the count would rise above
    // 20.
    ps.main().maxParticles = 100;
    // Stop keeps the place in the cycle. Play resumes 0.125 s in, past the burst's start at 0.
    ps.Stop();
    ps.Play();
    harness_.StepFrames(1);
    EXPECT_EQ(ps.particleCount(), 20) << "resumed mid-cycle: the burst already fired";
}

TEST_F(ParticleTest, ParticlesCanBeReadAndKilledAndChildrenFollowTheParent) {
    ParticleSystem& parent = MakeSystem("parent");
    ParticleSystem& child = MakeSystem("child", &parent.transform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    harness_.StepFrames(4);
    std::vector<Particle> buffer(16);
    // Returns how many entries were written; the rest of the 16 are left over and must not be
    // used.
    const int n = child.GetParticles(buffer);
    ASSERT_EQ(n, 4);
    // Kill the older half, as a smoke cloud does when a blast clears it.
    buffer[0].remainingLifetime = 0.0f;
    buffer[1].remainingLifetime = 0.0f;
    // Passes exactly the four entries read. Those with no lifetime left are dropped, which leaves
    // two.
    child.SetParticles(std::span<const Particle>(buffer.data(), 4));
    EXPECT_EQ(child.particleCount(), 2);
    parent.Stop(false);
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_TRUE(child.isEmitting()) << "without children";
    // By default Stop includes the children, even though the parent had already stopped emitting.
    parent.Stop();
    EXPECT_FALSE(child.isEmitting());

    // Particles move with their speed in the simulation space.
    ParticleSystem& jet = MakeSystem("jet");
    jet.main().startSpeed = 4.0f;
    // Without a shape, the particle starts at the emitter's position and flies straight along its
    // forward, +z.
    jet.shape().enabled = false;
    jet.main().simulationSpace = ParticleSystemSimulationSpace::World;
    jet.transform().SetPosition(Vector3(10, 0, 0));
    // Emit adds a particle without starting the emitter, so the rate of 8 per second adds no more
    // and the count stays 1.
    jet.Emit(1);
    EXPECT_TRUE(jet.isPlaying());
    harness_.StepFrames(2);
    ASSERT_EQ(jet.particleCount(), 1);
    // In world space the position includes the emitter's x of 10; two frames at speed 4 add 4 *
    // 0.25 = 1 along z.
    EXPECT_EQ(jet.particles()[0].position, Vector3(10, 0, 1));
}

}  // namespace
}  // namespace sk

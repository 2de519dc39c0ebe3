#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rng.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace sk {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4, Box = 5 };

// One live particle. Positions are in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color32 startColor{255, 255, 255, 255};
    float rotation = 0.0f;  // degrees
    std::uint32_t randomSeed = 0;
};

struct ParticleSystemMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
};

struct ParticleSystemBurst {
    float time = 0.0f;
    int count = 30;
    int cycleCount = 1;  // 0: every repeatInterval for ever
    float repeatInterval = 0.01f;
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;     // particles per second
    float rateOverDistance = 0.0f;  // particles per unit the emitter moves
    std::vector<ParticleSystemBurst> bursts;
};

struct ParticleSystemShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half angle, degrees
};

// A particle emitter simulated per frame, so counts, positions and lifetimes
// are real: Play starts emitting (after the start delay) for `duration`
// seconds, again and again when looping; particles age and die. Stop ends
// emission and, unless asked to clear, lets the live particles finish; the
// system counts as playing until they have. Play, Stop, Pause and Clear act on
// the systems of the children too unless told not to.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    ParticleSystemMainModule& main() { return main_; }
    const ParticleSystemMainModule& main() const { return main_; }
    ParticleSystemEmissionModule& emission() { return emission_; }
    const ParticleSystemEmissionModule& emission() const { return emission_; }
    ParticleSystemShapeModule& shape() { return shape_; }
    const ParticleSystemShapeModule& shape() const { return shape_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles; playing systems go on emitting.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle of `duration`.
    float time() const { return time_; }

    // Copies up to out.size() live particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    const std::vector<Particle>& particles() const { return particles_; }
    // Replaces the live particles with the first `size` of `in` (or all of
    // them); particles whose remaining lifetime is 0 or less die.
    void SetParticles(std::span<const Particle> in, int size = -1);
    std::vector<float> remainingLifetimes() const;

    // Seed of the emission randomness (set per system for repeatable runs).
    void SetRandomSeed(std::uint64_t seed) { rng_.Seed(seed); }

    // Advances by `dt` seconds (the world calls it each frame, scaled or
    // unscaled per the main module).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);
    void EmitOne();
    void Register(bool on);

    ParticleSystemMainModule main_;
    ParticleSystemEmissionModule emission_;
    ParticleSystemShapeModule shape_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    std::vector<int> burstCycles_;  // bursts done this cycle
    Vector3 lastPosition_;
    bool hasLastPosition_ = false;
    std::vector<Particle> particles_;
    Rng rng_;
    bool registered_ = false;
    bool seeded_ = false;
};

}  // namespace sk

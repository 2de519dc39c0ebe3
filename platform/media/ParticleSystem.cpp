/*
 * Simulates a particle emitter step by step: Advance ages and moves the live particles, then works
 * out how many new ones are owed by time, bursts and distance, and EmitOne builds each from the
 * module settings. state_ and emitting_ are read together: Playing with emitting_ false means the
 * system is only waiting for its last particles to die. Enabling puts the system on its world's
 * MediaSystem list, and disabling or destroying it takes it off.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/media/MediaSystem.h"

namespace sk {

namespace {
constexpr int kMaxParticlesCap = 100000;
constexpr float kGravity = 9.81f;
}  // namespace

// Copies only the base and the three modules. Particles, clocks and flags start fresh; a copied
// registered_ of true would make SetListed skip the new object, which is on no list yet.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main_(other.main_), emission_(other.emission_), shape_(other.shape_) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Register(bool on) {
    MediaSystem::Of(world()).SetListed(*this, registered_, on);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        fn(*ps);
}

void ParticleSystem::Awake() {
    // The flag keeps a repeated Awake from restarting the random sequence.
    if (!seeded_) {
        // Repeatable per world and object, apart from the world's own random numbers.
        rng_.Seed(world().options().seed * 0x9E3779B97F4A7C15ULL +
                  static_cast<std::uint64_t>(GetInstanceID()));
        seeded_ = true;
    }
}

void ParticleSystem::OnEnable() {
    Register(true);
    // Children are left out, as each has a playOnAwake setting of its own.
    if (main_.playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    Register(false);
}

void ParticleSystem::OnDestroy() {
    // Does nothing if OnDisable has already run, because SetListed compares against registered_.
    Register(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing && ps.emitting_)
            return;
        // emitting_ keeps its value through a pause, so a system paused while its last particles
        // were dying goes back to that and does not start emitting again.
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        // A stopping system resumes its cycle; a finished one-shot cycle starts over.
        const bool restart = ps.state_ != State::Playing || ps.time_ >= ps.main_.duration;
        ps.state_ = State::Playing;
        ps.emitting_ = true;
        if (restart) {
            ps.time_ = 0.0f;
            ps.delayLeft_ = std::max(0.0f, ps.main_.startDelay);
            ps.rateCarry_ = 0.0f;
            ps.distanceCarry_ = 0.0f;
            ps.burstCycles_.assign(ps.emission_.bursts.size(), 0);
        }
        // Forgets where the emitter was, so a move made while it was not emitting is not paid out
        // as distance particles.
        ps.hasLastPosition_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            ps.particles_.clear();
        // With live particles the system plays on until they die.
        if (ps.particles_.empty())
            ps.state_ = State::Stopped;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing)
            ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        // Nothing is left to wait for once emission has ended, so the system stops here and not at
        // its next Advance.
        if (ps.state_ == State::Playing && !ps.emitting_)
            ps.state_ = State::Stopped;
    });
}

void ParticleSystem::Emit(int count) {
    // A negative count becomes 0, and the upper bound keeps a huge request from looping for long.
    count = std::clamp(count, 0, kMaxParticlesCap);
    for (int i = 0; i < count; ++i)
        EmitOne();
    if (!particles_.empty() && state_ == State::Stopped) {
        state_ = State::Playing;  // counts as playing until the emitted particles die
        emitting_ = false;
    }
}

void ParticleSystem::EmitOne() {
    const int cap = std::clamp(main_.maxParticles, 0, kMaxParticlesCap);
    // At the cap a new particle is dropped, not queued; callers still count it as emitted.
    if (static_cast<int>(particles_.size()) >= cap)
        return;
    Particle p;
    Vector3 offset;
    Vector3 direction = Vector3::forward;
    if (shape_.enabled) {
        switch (shape_.shapeType) {
            case ParticleSystemShapeType::Sphere:
                direction = rng_.OnUnitSphere();
                // The offset lies along the direction, so the particle flies straight away from
                // the centre.
                offset = direction * (shape_.radius * rng_.Value01());
                break;
            case ParticleSystemShapeType::Hemisphere:
                direction = rng_.OnUnitSphere();
                // Mirrors the back half onto the front, leaving directions with z of 0 or more.
                if (direction.z < 0.0f)
                    direction.z = -direction.z;
                offset = direction * (shape_.radius * rng_.Value01());
                break;
            case ParticleSystemShapeType::Cone: {
                const Vector2 disc = rng_.InsideUnitCircle();
                offset = Vector3(disc.x, disc.y, 0.0f) * shape_.radius;
                // One disc point sets both the start and the tilt: the middle flies straight
                // ahead, the rim leans by the full angle. At 25 degrees the rim slope is about
                // 0.466. The clamp stops short of 90, where the tangent has no bound.
                const float spread =
                    std::tan(Mathf::Clamp(shape_.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
                break;
            }
            case ParticleSystemShapeType::Box:
                offset = Vector3(rng_.Range(-0.5f, 0.5f), rng_.Range(-0.5f, 0.5f),
                                 rng_.Range(-0.5f, 0.5f));
                break;
        }
    }
    // World particles take the emitter's pose once, at birth, and do not follow it later. Speed
    // uses the rotation alone, so the transform's scale does not change it.
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.rotation() * direction * main_.startSpeed;
    } else {
        p.position = offset;
        p.velocity = direction * main_.startSpeed;
    }
    p.startLifetime = std::max(0.0f, main_.startLifetime);
    p.remainingLifetime = p.startLifetime;
    p.startSize = main_.startSize;
    p.startColor = Color32(main_.startColor);
    p.randomSeed = rng_.NextUInt();
    if (p.remainingLifetime > 0.0f)
        particles_.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    if (state_ != State::Playing || dt <= 0.0f)
        return;
    // Everything below runs on this scaled time, including the start delay and the cycle; a speed
    // of 0 freezes the system.
    dt *= std::max(0.0f, main_.simulationSpeed);
    // Age and move first, so a particle lives exactly its lifetime.
    const float fall = kGravity * main_.gravityModifier * dt;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    // The dead go before emission, so their places under maxParticles are free for this step's new
    // particles.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (emitting_) {
        float step = dt;
        // The delay uses up only its share of the step: with 0.02 left and a step of 0.05, the
        // remaining 0.03 still emits.
        if (delayLeft_ > 0.0f) {
            const float waited = std::min(delayLeft_, step);
            delayLeft_ -= waited;
            step -= waited;
        }
        // The floor gives a zero duration some length, so the loop below moves forward on each
        // pass.
        const float duration = std::max(0.0001f, main_.duration);
        while (step > 0.0f && emitting_) {
            // Cuts the step at the cycle's end. With duration 1, time_ 0.9 and a step of 0.3, a
            // looping system runs a slice of 0.1 and then 0.2 of the next cycle.
            const float slice = std::min(step, duration - time_);
            const float from = time_;
            const float to = time_ + slice;
            if (emission_.enabled) {
                // Fractions carry over between steps: at 10 per second and slices of 0.016, each
                // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
                rateCarry_ += std::max(0.0f, emission_.rateOverTime) * slice;
                const int n =
                    static_cast<int>(std::min(rateCarry_, static_cast<float>(kMaxParticlesCap)));
                rateCarry_ -= static_cast<float>(n);
                for (int i = 0; i < n; ++i)
                    EmitOne();
                // The burst list can be edited through emission() during play, so the counters are
                // fitted to it before they are indexed.
                burstCycles_.resize(emission_.bursts.size(), 0);
                for (std::size_t b = 0; b < emission_.bursts.size(); ++b) {
                    const ParticleSystemBurst& burst = emission_.bursts[b];
                    const float interval = std::max(0.01f, burst.repeatInterval);
                    for (int guard = 0; guard < 64; ++guard) {
                        if (burst.cycleCount > 0 && burstCycles_[b] >= burst.cycleCount)
                            break;
                        // Derived from the count of firings: a burst at 1 with interval 0.5 that
                        // has fired twice is next due at 2.
                        const float at =
                            burst.time + interval * static_cast<float>(burstCycles_[b]);
                        // The slice's end is excluded, so a burst on the border of two slices
                        // fires once, in the later one. The cycle's end is included, since no
                        // later slice of that cycle would reach it.
                        const bool due =
                            at >= from && (at < to || (to >= duration && at <= duration));
                        if (!due)
                            break;
                        for (int i = 0; i < std::clamp(burst.count, 0, kMaxParticlesCap); ++i)
                            EmitOne();
                        ++burstCycles_[b];
                    }
                }
            }
            time_ = to;
            step -= slice;
            if (time_ >= duration) {
                if (main_.loop) {
                    // Counters restart with the clock, so the bursts fire again in the next cycle.
                    time_ = 0.0f;
                    burstCycles_.assign(emission_.bursts.size(), 0);
                } else {
                    // Play takes time_ at the full duration as a finished cycle and starts over.
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
        if (emission_.enabled && emission_.rateOverDistance > 0.0f) {
            const Vector3 now = transform().position();
            // The first step only records the position. After that, moving 0.75 at 2 per unit owes
            // 1.5: one particle now, 0.5 carried.
            if (hasLastPosition_) {
                distanceCarry_ +=
                    Vector3::Distance(now, lastPosition_) * emission_.rateOverDistance;
                const int n = static_cast<int>(
                    std::min(distanceCarry_, static_cast<float>(kMaxParticlesCap)));
                distanceCarry_ -= static_cast<float>(n);
                for (int i = 0; i < n; ++i)
                    EmitOne();
            }
            lastPosition_ = now;
            hasLastPosition_ = true;
        }
    }
    if (!emitting_ && particles_.empty())
        state_ = State::Stopped;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int size) {
    std::size_t n = in.size();
    if (size >= 0)
        n = std::min(n, static_cast<std::size_t>(size));
    // The cap is applied before dead entries are removed, so those among the first ones use up
    // room.
    n = std::min(n, static_cast<std::size_t>(std::clamp(main_.maxParticles, 0, kMaxParticlesCap)));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (particles_.empty() && !emitting_ && state_ == State::Playing)
        state_ = State::Stopped;
}

std::vector<float> ParticleSystem::remainingLifetimes() const {
    std::vector<float> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_)
        out.push_back(p.remainingLifetime);
    return out;
}

}  // namespace sk

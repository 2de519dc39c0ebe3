/*
 * Implements the float and integer helpers that need more than one expression. The angle functions
 * build on Repeat through DeltaAngle, which finds the short way round; the interpolation functions
 * limit their factor with Clamp01. SmoothDamp keeps its state in the caller's velocity, and its
 * short overloads take the time step from one process-wide source function.
 */
#include "platform/base/Mathf.h"

#include <atomic>

namespace sk {

namespace {

// Atomic, so one thread may install the source while another reads it.
std::atomic<Mathf::DeltaTimeSource> gDeltaTimeSource{nullptr};

}  // namespace

// An empty list gives 0. A NaN after the first value is skipped because its comparison is false,
// but a leading NaN stays.
float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) {
        return 0.0f;
    }
    float m = *values.begin();
    for (float v : values) {
        m = v < m ? v : m;
    }
    return m;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) {
        return 0;
    }
    int m = *values.begin();
    for (int v : values) {
        m = v < m ? v : m;
    }
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) {
        return 0.0f;
    }
    float m = *values.begin();
    for (float v : values) {
        m = v > m ? v : m;
    }
    return m;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) {
        return 0;
    }
    int m = *values.begin();
    for (int v : values) {
        m = v > m ? v : m;
    }
    return m;
}

float Mathf::Round(float f) {
    // Independent of the floating-point rounding mode.
    const float lower = std::floor(f);
    const float diff = f - lower;
    if (diff > 0.5f) {
        return lower + 1.0f;
    }
    if (diff < 0.5f) {
        return lower;
    }
    // Exact ties go to the even neighbour: 2.5 has lower 2 and stays 2, while -2.5 has lower -3,
    // which is odd, and gives -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Also works with a above b: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. The equality
// test avoids dividing by zero.
float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// Returns target itself once within reach, so repeated calls settle exactly. A negative maxDelta
// moves away from it.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at the target's equivalent nearest to current: 350 towards 10 by 15 runs towards 370
    // and gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

// From 10 to 350 the wrapped difference is 340, which becomes -20. An exact half turn stays +180.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // A tiny negative t rounds up to exactly length; keep the result below it.
    return r >= length ? 0.0f : r;
}

// Folds a period of twice the length: with length 3, t = 5 gives 3 - |5 - 3| = 1.
float Mathf::PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - Abs(r - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude; the Epsilon term keeps it above zero, so 0
    // equals 0 under the strict comparison.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Without a positive time step neither the position nor the stored velocity changes.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), good for the x a frame produces.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what enforces maxSpeed; the real target is kept for
    // the overshoot test below.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    // From rest at 0 towards 10 with smoothTime 1, deltaTime 0.5 and no speed limit, x is 1, exp
    // about 0.368, output about 2.63 and the velocity about 7.37.
    float output = target + (change + temp) * exp;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, FrameDeltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Moves target to within half a turn of current, so the spring takes the short way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed,
                           FrameDeltaTime());
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) {
        return 0;
    }
    if (value > (1 << 30)) {
        return 1 << 30;  // the largest int power of two
    }
    // Subtracting 1 first keeps exact powers: 8 becomes 7 and returns to 8, while 5 becomes 4,
    // fills to 7 and gives 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) {
        return 1;
    }
    const int next = NextPowerOfTwo(value);
    const int prev = next >> 1;
    // Ties go up: 6 lies 2 from both 4 and 8 and gives 8.
    return (next - value) <= (value - prev) ? next : prev;
}

void Mathf::SetFrameDeltaTimeSource(DeltaTimeSource source) {
    gDeltaTimeSource.store(source);
}

float Mathf::FrameDeltaTime() {
    // Loaded once, so the pointer tested is the pointer called.
    const DeltaTimeSource source = gDeltaTimeSource.load();
    return source ? source() : 0.0f;
}

}  // namespace sk

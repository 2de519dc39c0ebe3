/*
 * Forwards static calls to the random source of the current world, so callers in one world draw
 * from, and advance, the same sequence.
 */
#include "platform/engine/Random.h"

#include "platform/base/Rng.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {
Rng& Source() {
    return detail::CurrentWorldOrDie().random();
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
    return Source().Range(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    return Source().Range(min, maxInclusive);
}
float Random::value() {
    return Source().Value01();
}
Vector2 Random::insideUnitCircle() {
    return Source().InsideUnitCircle();
}
Vector3 Random::insideUnitSphere() {
    return Source().InsideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return Source().OnUnitSphere();
}
Quaternion Random::rotation() {
    return Source().Rotation();
}
void Random::InitState(int seed) {
    // The cast through 32 unsigned bits avoids sign extension: seed -1 becomes 4294967295, not the
    // largest 64-bit value.
    Source().Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

}  // namespace sk

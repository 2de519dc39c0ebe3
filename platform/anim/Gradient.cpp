/*
 * Evaluates a colour over time from two separate key lists, one for colour and one for alpha.
 * SetKeys caps and sorts both lists, and Sample relies on that order when Evaluate runs it once
 * per list.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

#include "platform/base/Mathf.h"

namespace sk {

namespace {

// The value at t from keys sorted by time, read through `get`.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get,
             Mix mix) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    if (t >= keys.back().time)
        return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time)
            continue;
        // This is the first key at or after t. With keys at 0, 0.5 and 1, t = 0.3 gives the key at
        // 0.5 in Fixed mode, and in Blend mode a mix of the first two with f = 0.6.
        if (mode == GradientMode::Fixed)
            return get(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return mix(get(keys[i - 1]), get(keys[i]), f);
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    // The cut comes before the sort, so the keys kept are the first eight as given, not the eight
    // earliest.
    if (colorKeys.size() > kMaxKeys)
        colorKeys.resize(kMaxKeys);
    if (alphaKeys.size() > kMaxKeys)
        alphaKeys.resize(kMaxKeys);
    // A stable sort keeps keys of equal time in the given order, which lets two of them form a
    // hard step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color c = Sample(
        colorKeys_, t, mode_, Color::white, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    // Replaces whatever alpha the colour keys carried; only the alpha keys decide it.
    c.a = Sample(
        alphaKeys_, t, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

}  // namespace sk

#pragma once

#include <vector>

#include "platform/base/Color.h"

namespace sk {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// Colour over 0..1 from colour keys and alpha keys (kept apart, as editors
// author them). Blend interpolates between neighbouring keys; Fixed holds the
// next key's value. Without keys it reads opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Keys are sorted by time; at most kMaxKeys of each are kept.
    static constexpr std::size_t kMaxKeys = 8;
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    // `time` is clamped to [0, 1].
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace sk

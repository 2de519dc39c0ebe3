/*
 * Holds a light component's settings as plain values. Type, colour, shadow mode and culling mask
 * are stored as given, while the other numbers pass through setters that limit them. The member
 * defaults bypass those setters, so a changed default must already lie within the limits.
 */
#pragma once

#include "platform/base/Color.h"
#include "platform/engine/Behaviour.h"

namespace sk {

// The numbers are spelled out, so reordering the names leaves their values unchanged.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light's settings, held for tests and the window. Intensity and range
// are never negative.
class Light : public Behaviour {
public:
    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity);
    float range() const { return range_; }
    void SetRange(float range);
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees);
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength);
    float bounceIntensity() const { return bounceIntensity_; }
    void SetBounceIntensity(float intensity);
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float bounceIntensity_ = 1.0f;
    // -1 has every bit set, so a test against any single bit of the mask succeeds.
    int cullingMask_ = -1;
};

}  // namespace sk

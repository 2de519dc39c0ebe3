/*
 * Gives static access to one shared set of render settings, so callers need no object. Colours
 * come back as values, so changing a returned one has no effect until it is passed to the matching
 * setter. The skybox comes back as a shared pointer, so edits to that material reach the stored
 * one.
 */
#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/media/MediaSystem.h"

namespace sk {

// The class names these only through pointers, so forward declarations are enough.
class Light;
class Material;

// The current world's sky, fog and ambient light (see RenderSettingsState).
// They last across scene loads; a scene sets what it needs when it builds.
class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& color);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogDensity();
    static void SetFogDensity(float density);  // not below 0
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);  // not below 0
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(const Color& color);
    static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(const Color& color);
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& color);
    static float reflectionIntensity();
    static void SetReflectionIntensity(float intensity);
    static Light* sun();
    static void SetSun(Light* light);

    // The live settings themselves: a write through this reference skips the limits and the colour
    // pairing that the setters keep.
    static RenderSettingsState& state();
};

}  // namespace sk

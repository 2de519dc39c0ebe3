/*
 * Reads and writes the sky, fog, ambient and sun values of whichever MediaSystem is current. Every
 * accessor goes through state(), which looks that system up on each call, so nothing is cached
 * here. Setters store the value as given, except that the fog density and the two intensities are
 * limited first and the ambient light and sky colours are written as a pair.
 */
#include "platform/media/RenderSettings.h"

#include <algorithm>

#include "platform/media/Light.h"

namespace sk {

RenderSettingsState& RenderSettings::state() {
    return MediaSystem::Current().renderSettings();
}

std::shared_ptr<Material> RenderSettings::skybox() {
    return state().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    state().skybox = std::move(material);
}
bool RenderSettings::fog() {
    return state().fog;
}
void RenderSettings::SetFog(bool on) {
    state().fog = on;
}
Color RenderSettings::fogColor() {
    return state().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    state().fogColor = color;
}
FogMode RenderSettings::fogMode() {
    return state().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    state().fogMode = mode;
}
float RenderSettings::fogDensity() {
    return state().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    // With 0.0f as the first argument a NaN becomes 0 too, as std::max returns the first unless
    // the second is greater; -0.5 is stored as 0.
    state().fogDensity = std::max(0.0f, density);
}
float RenderSettings::fogStartDistance() {
    return state().fogStartDistance;
}
// Start and end are stored independently and never compared, so either can be set first.
void RenderSettings::SetFogStartDistance(float distance) {
    state().fogStartDistance = distance;
}
float RenderSettings::fogEndDistance() {
    return state().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
    state().fogEndDistance = distance;
}
AmbientMode RenderSettings::ambientMode() {
    return state().ambientMode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
    state().ambientMode = mode;
}
Color RenderSettings::ambientLight() {
    return state().ambientLight;
}
// ambientLight and ambientSkyColor act as one value under two names: both setters write both
// fields, so the later call wins. Writing just one would let the two getters disagree.
void RenderSettings::SetAmbientLight(const Color& color) {
    state().ambientLight = color;
    state().ambientSkyColor = color;
}
float RenderSettings::ambientIntensity() {
    return state().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    state().ambientIntensity = std::max(0.0f, intensity);
}
Color RenderSettings::ambientSkyColor() {
    return state().ambientSkyColor;
}
void RenderSettings::SetAmbientSkyColor(const Color& color) {
    state().ambientSkyColor = color;
    state().ambientLight = color;
}
Color RenderSettings::ambientEquatorColor() {
    return state().ambientEquatorColor;
}
void RenderSettings::SetAmbientEquatorColor(const Color& color) {
    state().ambientEquatorColor = color;
}
Color RenderSettings::ambientGroundColor() {
    return state().ambientGroundColor;
}
void RenderSettings::SetAmbientGroundColor(const Color& color) {
    state().ambientGroundColor = color;
}
float RenderSettings::reflectionIntensity() {
    return state().reflectionIntensity;
}
// Unlike the ambient intensity this has an upper limit too: 1.4 is stored as 1.
void RenderSettings::SetReflectionIntensity(float intensity) {
    state().reflectionIntensity = std::clamp(intensity, 0.0f, 1.0f);
}
Light* RenderSettings::sun() {
    return state().sun.Get();
}
void RenderSettings::SetSun(Light* light) {
    state().sun = light;
}

}  // namespace sk

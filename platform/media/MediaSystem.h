#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace sk {

class AudioSource;
class Camera;
class Light;
class Material;
class ParticleSystem;
class Texture2D;
class TrailRenderer;
class VideoPlayer;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// The scene's look that is not a component: sky, fog and ambient light.
struct RenderSettingsState {
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;
    Handle<Light> sun;
    // How often the environment lighting was recomputed (DynamicGI).
    int environmentUpdates = 0;
};

// Fills `target` (already sized) with the camera's view; false when it drew nothing.
using CameraRenderHook = std::function<bool(const Camera& camera, Texture2D& target)>;

// Per-world state of the media components: the lists of running sources,
// particle systems, videos, trails and cameras, stepped after LateUpdate; the
// listener's volume and pause; the render settings; the window's render hook.
class MediaSystem {
public:
    explicit MediaSystem(World& world);
    ~MediaSystem();
    MediaSystem(const MediaSystem&) = delete;
    MediaSystem& operator=(const MediaSystem&) = delete;

    static MediaSystem& Of(World& world) { return world.Service<MediaSystem>(); }
    // The current world's system (aborts outside a world).
    static MediaSystem& Current();

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(VideoPlayer& player);
    void Remove(VideoPlayer& player);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Joins (`on`) or leaves the lists once per change; `listed` is the
    // component's own flag, so repeated enables and disables stay balanced.
    template <class T>
    void SetListed(T& item, bool& listed, bool on) {
        if (on == listed)
            return;
        listed = on;
        if (on)
            Add(item);
        else
            Remove(item);
    }

    // Enabled cameras on active objects, in creation order.
    std::vector<Camera*> cameras() const;

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    RenderSettingsState& renderSettings() { return renderSettings_; }

    const CameraRenderHook& cameraRenderHook() const { return renderHook_; }
    void SetCameraRenderHook(CameraRenderHook hook) { renderHook_ = std::move(hook); }

    // One step of every registered component (the world calls it each frame).
    void Step(float scaledDelta, float unscaledDelta);

private:
    template <class T>
    static void AddTo(std::vector<Handle<T>>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<Handle<T>>& list, T& item);

    World& world_;
    World::HookId hook_ = 0;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<ParticleSystem>> particles_;
    std::vector<Handle<VideoPlayer>> videos_;
    std::vector<Handle<TrailRenderer>> trails_;
    std::vector<Handle<Camera>> cameras_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    RenderSettingsState renderSettings_;
    CameraRenderHook renderHook_;
};

}  // namespace sk

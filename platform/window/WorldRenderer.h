#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/window/FontAtlas.h"
#include "platform/window/RenderStats.h"

namespace sk {

class Camera;
class SceneRenderer;
class Texture2D;
class UiRenderer;
class WidgetBatcher;
class World;

namespace detail {
class GpuCache;
}

// The renderer of one running client: draws its world's cameras in depth
// order into their viewport rectangles, then its screen-space canvases on
// top, into the current OpenGL context's window; cameras with a target
// texture draw into a picture of their own (raw images show it by the
// texture's name), and Camera::RenderToTexture draws through it while it is
// attached. Needs a current OpenGL 3.3 context for its whole life.
class WorldRenderer {
public:
    // Fonts come from `contentFolder`/fonts, sprites from `contentFolder`/sprites.
    static std::unique_ptr<WorldRenderer> Create(World& world,
                                                 const std::filesystem::path& contentFolder,
                                                 std::string& error);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // One frame into the default framebuffer of `width` x `height` pixels.
    void Render(int width, int height);
    // The default framebuffer's pixels as an RGB picture (rows bottom first).
    std::shared_ptr<Texture2D> Capture(int width, int height) const;
    // Draws one camera into `target` (sized already); false when it cannot.
    bool RenderCamera(const Camera& camera, Texture2D& target);

    const RenderStats& stats() const { return stats_; }
    FontAtlas& font() { return atlas_; }

private:
    struct Target {
        unsigned fbo = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
    };
    explicit WorldRenderer(World& world);
    Target& TargetFor(const void* key, int width, int height);
    void Release(Target& target);

    World& world_;
    FontAtlas atlas_;
    RenderStats stats_;
    std::unique_ptr<detail::GpuCache> cache_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<WidgetBatcher> batcher_;
    std::map<const void*, Target> targets_;
};

}  // namespace sk

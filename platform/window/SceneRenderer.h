#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Matrix4x4.h"
#include "platform/base/Rect.h"
#include "platform/engine/Handle.h"
#include "platform/window/RenderStats.h"
#include "platform/window/WidgetBatch.h"
#include "platform/window/detail/GlProgram.h"

namespace sk {

class Camera;
class Light;
class LineRenderer;
class ParticleSystem;
class Renderer;
class TrailRenderer;
class UiRenderer;
class World;

namespace detail {
class GpuCache;
}

// Draws a world's 3D scene for one camera at a time: the sky (or the clear
// colour), meshes of mesh renderers with their materials (colour, main
// texture with offset and tiling) lit by the sun and up to four point lights
// with ambient light and fog, opaque first, then see-through ones back to
// front; line and trail renderers as ribbons facing the camera; particles as
// billboards; world-space canvases. The sun's shadow map is drawn once a
// frame around the main camera, as the quality settings' shadow mode allows.
class SceneRenderer {
public:
    SceneRenderer(detail::GpuCache& cache, UiRenderer& ui, RenderStats& stats);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Gathers what the world draws this frame and draws the shadow map.
    void BeginFrame(World& world);
    // Draws `camera` into the bound framebuffer's `viewport` (pixels).
    void DrawCamera(const Camera& camera, const Rect& viewport,
                    const std::vector<const UiBatch*>& worldCanvases);

    // The camera's projection for a viewport of this aspect.
    static Matrix4x4 Projection(const Camera& camera, float aspect);

private:
    struct Item {
        Renderer* renderer = nullptr;
        Matrix4x4 model;
        int layer = 0;
        float distance = 0;  // to the camera, for see-through sorting
    };
    void DrawShadowMap(World& world);
    void DrawSky(const Camera& camera, const Matrix4x4& viewProj);
    void DrawMesh(const Item& item, bool receiveShadows);
    void DrawRibbons(const Camera& camera, const Matrix4x4& viewProj);
    void DrawParticles(const Camera& camera, const Matrix4x4& viewProj);
    void SetLighting(const Camera& camera);

    detail::GpuCache& cache_;
    UiRenderer& ui_;
    RenderStats& stats_;
    detail::GlProgram lit_;
    detail::GlProgram depth_;
    detail::GlProgram sky_;
    unsigned skyVao_ = 0;
    unsigned shadowFbo_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowSize_ = 0;

    // This frame's content.
    std::vector<Item> items_;
    std::vector<LineRenderer*> lines_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Light*> pointLights_;
    Light* sun_ = nullptr;
    int shadowMode_ = 0;  // 0 none, 1 hard, 2 soft
    Matrix4x4 shadowMatrix_;
    int mipLimit_ = 0;
};

}  // namespace sk

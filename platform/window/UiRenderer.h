#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Matrix4x4.h"
#include "platform/window/RenderStats.h"
#include "platform/window/WidgetBatch.h"
#include "platform/window/detail/GlProgram.h"
#include "platform/window/detail/GpuCache.h"

namespace sk {

// Draws widget batches and other flat triangles (lines, particles) with the
// flat program: colour times texture, clipped to each vertex's rectangle.
class UiRenderer {
public:
    UiRenderer(detail::GpuCache& cache, FontAtlas& atlas, RenderStats& stats);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    // Screen-space batches with an orthographic view of `width` x `height`
    // pixels; world-space ones with the camera's view and depth test.
    void Draw(const UiBatch& batch, const Matrix4x4& viewProj);
    // Plain triangles with one texture, alpha blended.
    void DrawTriangles(const std::vector<detail::FlatVertex>& vertices, unsigned texture,
                       const Matrix4x4& viewProj);

private:
    detail::GpuCache& cache_;
    FontAtlas& atlas_;
    RenderStats& stats_;
    detail::GlProgram program_;
    std::unique_ptr<detail::FlatStream> stream_;
    std::vector<detail::FlatVertex> scratch_;
};

}  // namespace sk

/*
 * Draws flat triangles by uploading all vertices at once and issuing one draw call per texture
 * range, in the order given, so later ranges blend over earlier ones. Init has to succeed before
 * either drawing method, as it builds the program and creates the stream they share. Both methods
 * set the blend, cull and depth state they need and finish with depth writes on and no vertex
 * array bound.
 */
#include "platform/window/UiRenderer.h"

#include "platform/window/FontAtlas.h"
#include "platform/window/detail/GpuCache.h"
#include "platform/window/detail/Shaders.h"

namespace sk {

UiRenderer::UiRenderer(detail::GpuCache& cache, FontAtlas& atlas, RenderStats& stats)
    : cache_(cache), atlas_(atlas), stats_(stats) {}

UiRenderer::~UiRenderer() = default;

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(detail::shaders::kFlatVertex, detail::shaders::kFlatFragment, error))
        return false;
    stream_ = std::make_unique<detail::FlatStream>();
    return true;
}

void UiRenderer::Draw(const UiBatch& batch, const Matrix4x4& viewProj) {
    if (batch.vertices.empty())
        return;
    scratch_.clear();
    scratch_.reserve(batch.vertices.size());
    for (const UiVertex& v : batch.vertices) {
        // The clip rectangle travels with each vertex, so widgets under different masks can share
        // a draw call.
        scratch_.push_back({{v.position.x, v.position.y, v.position.z},
                            {v.u, v.v},
                            {v.color.r, v.color.g, v.color.b, v.color.a},
                            {v.clip.xMin(), v.clip.yMin(), v.clip.xMax(), v.clip.yMax()}});
    }
    // The font picture first: a text may have added glyphs to it just now.
    const GLuint font = cache_.Font(atlas_);
    stream_->Upload(scratch_);
    program_.Use();
    program_.Set("uViewProj", viewProj);
    program_.Set("uTexture", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A world canvas is hidden by nearer geometry but writes no depth, so its see-through parts
    // don't block what is drawn later. On screen, draw order alone decides.
    if (batch.worldSpace) {
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);
    } else {
        gl::Disable(GL_DEPTH_TEST);
    }
    for (const UiDraw& draw : batch.draws) {
        // White is the fallback: a raw texture is looked up by Named, then as a sprite, and if
        // both return 0 the widget shows in its plain vertex colour.
        GLuint texture = cache_.White();
        int coverage = 0;
        switch (draw.texture.kind) {
            case UiTexture::Kind::Font:
                texture = font;
                coverage = 1;
                break;
            case UiTexture::Kind::Raw:
                if (GLuint drawn = cache_.Named(draw.texture.name); drawn != 0) {
                    texture = drawn;
                    break;
                }
                [[fallthrough]];
            case UiTexture::Kind::Sprite:
                if (GLuint named = cache_.Sprite(draw.texture.name); named != 0)
                    texture = named;
                break;
            case UiTexture::Kind::White:
                break;
        }
        gl::BindTexture(GL_TEXTURE_2D, texture);
        program_.Set("uCoverage", coverage);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first),
                       static_cast<GLsizei>(draw.count));
        ++stats_.drawCalls;
    }
    stats_.widgets += batch.graphics;
    // Depth writes must be back on before the next depth clear, which the mask would otherwise
    // suppress.
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

// Always depth tested without depth writes. `uCoverage` is reset because the program keeps the
// value from the last Draw, which is 1 after text.
void UiRenderer::DrawTriangles(const std::vector<detail::FlatVertex>& vertices, unsigned texture,
                               const Matrix4x4& viewProj) {
    if (vertices.empty())
        return;
    stream_->Upload(vertices);
    program_.Use();
    program_.Set("uViewProj", viewProj);
    program_.Set("uTexture", 0);
    program_.Set("uCoverage", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

}  // namespace sk

/*
 * Collects the widget batches once per frame and sends them two ways: world-space ones go to the
 * scene renderer with each camera, screen-space ones go to the UI renderer last. Both renderers
 * share one GPU cache, font atlas and stats object owned here. Cameras with a target texture draw
 * into framebuffers kept in a map by picture address, and their colour textures are published by
 * name before the window's own cameras run. The single-camera path, reached through the media
 * system's hook, follows the same steps but reads the pixels back into the picture and drops its
 * framebuffer.
 */
#include "platform/window/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/Texture2D.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WidgetBatch.h"
#include "platform/window/detail/GpuCache.h"

namespace sk {

WorldRenderer::WorldRenderer(World& world) : world_(world) {}

std::unique_ptr<WorldRenderer> WorldRenderer::Create(World& world,
                                                     const std::filesystem::path& contentFolder,
                                                     std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WorldRenderer> r(new WorldRenderer(world));
    if (!r->atlas_.Load(contentFolder / "fonts", error))
        return nullptr;
    // Built in dependency order: the UI renderer takes a reference to the cache, and the scene
    // renderer takes references to both.
    r->cache_ = std::make_unique<detail::GpuCache>(contentFolder / "sprites");
    r->ui_ = std::make_unique<UiRenderer>(*r->cache_, r->atlas_, r->stats_);
    r->scene_ = std::make_unique<SceneRenderer>(*r->cache_, *r->ui_, r->stats_);
    r->batcher_ = std::make_unique<WidgetBatcher>(r->atlas_);
    if (!r->ui_->Init(error) || !r->scene_->Init(error))
        return nullptr;
    // The hook holds a bare pointer. It stays valid because the renderer cannot be copied and
    // lives on the heap, and the destructor clears the hook.
    WorldRenderer* self = r.get();
    MediaSystem::Of(world).SetCameraRenderHook([self](const Camera& camera, Texture2D& target) {
        return self->RenderCamera(camera, target);
    });
    return r;
}

// Deletes framebuffers, so the context must still be current. The members go afterwards in reverse
// order of declaration, so the scene and UI renderers are gone before the cache and atlas they
// refer to.
WorldRenderer::~WorldRenderer() {
    MediaSystem::Of(world_).SetCameraRenderHook(nullptr);
    for (auto& [key, target] : targets_)
        Release(target);
}

void WorldRenderer::Release(Target& t) {
    if (t.fbo != 0) {
        gl::DeleteFramebuffers(1, &t.fbo);
        gl::DeleteTextures(1, &t.color);
        gl::DeleteRenderbuffers(1, &t.depth);
    }
    // Zeroed ids make a second Release do nothing and make TargetFor build the target again.
    t = Target{};
}

// Returns the target kept for this key, rebuilding it when the size differs: a picture going from
// 256x256 to 512x256 gets new GL objects and so possibly another texture id. A rebuild leaves
// framebuffer 0 bound, so callers bind the result's fbo themselves.
WorldRenderer::Target& WorldRenderer::TargetFor(const void* key, int width, int height) {
    Target& t = targets_[key];
    if (t.fbo != 0 && t.width == width && t.height == height)
        return t;
    Release(t);
    gl::GenFramebuffers(1, &t.fbo);
    gl::GenTextures(1, &t.color);
    gl::GenRenderbuffers(1, &t.depth);
    gl::BindTexture(GL_TEXTURE_2D, t.color);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    // There is only one mip level, and GL's default minifying filter expects a full chain, without
    // which the texture could not be sampled.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    t.width = width;
    t.height = height;
    return t;
}

namespace {

// Screen-space canvases and the world-space ones that cameras draw.
struct Canvases {
    std::vector<UiBatch> all;
    // Points into `all`, which must not grow or be copied away from these pointers. Moving the
    // struct is fine, since a moved vector keeps its elements where they are.
    std::vector<const UiBatch*> inWorld;
};

Canvases Split(std::vector<UiBatch> batches) {
    Canvases c;
    c.all = std::move(batches);
    for (const UiBatch& b : c.all)
        if (b.worldSpace)
            c.inWorld.push_back(&b);
    return c;
}

// The bound framebuffer's pixels, rows bottom first, opaque.
std::vector<Color32> ReadFramebuffer(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    // Rows are packed without padding, as the index arithmetic below expects.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Color32(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], 255);
    return pixels;
}

}  // namespace

bool WorldRenderer::RenderCamera(const Camera& camera, Texture2D& target) {
    const int w = target.width();
    const int h = target.height();
    // Batches are collected anew, because this can be called outside Render.
    const Canvases canvases = Split(batcher_->Collect(world_));
    scene_->BeginFrame(world_);
    Target& t = TargetFor(&target, w, h);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    const Rect r = camera.rect();
    // The camera's rectangle is in fractions of the picture: x 0.5 and width 0.5 on a 256 pixel
    // wide target give x 128 and width 128.
    scene_->DrawCamera(camera, Rect(r.x * w, r.y * h, r.width * w, r.height * h), canvases.inWorld);
    const std::vector<Color32> pixels = ReadFramebuffer(w, h);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    target.SetPixels32(pixels);
    // A one-off picture: its framebuffer is not kept.
    Release(t);
    targets_.erase(&target);
    return true;
}

void WorldRenderer::Render(int width, int height) {
    stats_ = RenderStats{};
    World::Scope scope(world_);
    const Canvases canvases = Split(batcher_->Collect(world_));
    scene_->BeginFrame(world_);

    std::vector<Camera*> cameras = MediaSystem::Of(world_).cameras();
    // Higher depths draw later and so on top. The stable sort keeps cameras of equal depth in the
    // order the media system lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // Cameras that draw into pictures first, so raw images can show them.
    for (Camera* camera : cameras) {
        const std::shared_ptr<Texture2D>& picture = camera->targetTexture();
        if (!picture)
            continue;
        Target& t = TargetFor(picture.get(), picture->width(), picture->height());
        gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        scene_->DrawCamera(*camera, camera->pixelRect(), canvases.inWorld);
        // Set again each frame, because a rebuilt target has a new texture id.
        if (!picture->name().empty())
            cache_->SetNamedTexture(picture->name(), t.color);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, width, height);
    // A scissor rectangle left on would limit the clear to part of the window, and a depth mask
    // left off would keep the old depth values.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0, 0, 0, 1);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras) {
        if (!camera->targetTexture())
            scene_->DrawCamera(*camera, camera->pixelRect(), canvases.inWorld);
    }
    // Canvases cover the whole window, whatever viewport a camera used.
    gl::Viewport(0, 0, width, height);
    // One unit is one pixel, with the origin at the bottom left.
    const Matrix4x4 screen = Matrix4x4::Ortho(0, static_cast<float>(width), 0,
                                              static_cast<float>(height), -10000, 10000);
    for (const UiBatch& batch : canvases.all)
        if (!batch.worldSpace)
            ui_->Draw(batch, screen);
    // Ages the cached meshes and pictures, so it runs once per frame, after the last draw.
    cache_->EndFrame();
}

// Call this after Render and before the window swaps its buffers, since the back buffer's contents
// are undefined after a swap.
std::shared_ptr<Texture2D> WorldRenderer::Capture(int width, int height) const {
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    picture->SetPixels32(ReadFramebuffer(width, height));
    return picture;
}

}  // namespace sk

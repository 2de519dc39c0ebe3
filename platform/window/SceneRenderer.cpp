/*
 * Draws the three-dimensional part of a world with OpenGL. BeginFrame walks the components once,
 * sorts the active ones into lists, picks the sun and fills the shadow map; DrawCamera then draws
 * from those lists for each camera, so it must follow BeginFrame in the same frame. The lists hold
 * plain pointers, so the components must not be destroyed in between. Within a camera the order is
 * clear or sky, opaque meshes, see-through meshes, ribbons, particles and world canvases. Init has
 * to succeed before all of this, with the OpenGL context current.
 */
#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/Material.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/TrailRenderer.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/detail/GpuCache.h"
#include "platform/window/detail/Shaders.h"

namespace sk {

namespace {

// Sizes the two light arrays that SetLighting uploads; lights beyond this number are left out for
// that camera.
constexpr int kMaxPointLights = 4;
// Half the side of the square around the main camera that the sun's shadow
// map covers, and how far back from it the light looks from.
constexpr float kShadowReach = 45.0f;
constexpr float kShadowDepth = 200.0f;

// White is the neutral tint: multiplying by it leaves the other colour as it is.
Color MaterialColor(const Material* m) {
    if (m == nullptr || !m->HasProperty(Material::kColor))
        return Color::white;
    return m->color();
}

// Decides between the opaque and the blended pass in DrawCamera, and keeps blended meshes out of
// the shadow map. A missing material counts as opaque; an alpha of 0.99 already counts as
// see-through.
bool SeeThrough(const Material* m) {
    return m != nullptr && (m->renderQueue() >= 3000 || MaterialColor(m).a < 0.999f);
}

// Returns a reference, so the fallback for other renderer kinds is static and outlives the call.
const std::string& MeshNameOf(const Renderer& r) {
    static const std::string kNone;
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(&r))
        return mesh->meshName();
    if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r))
        return skinned->meshName();
    return kNone;
}

Vector3 Rgb(const Color& c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

// The last four numbers are a clip rectangle opened as wide as the batcher's limit, since world
// geometry belongs to no clipping widget.
detail::FlatVertex Flat(const Vector3& p, float u, float v, const Color& c) {
    constexpr float kOpen = WidgetBatcher::kNoClip;
    return {{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}, {-kOpen, -kOpen, kOpen, kOpen}};
}

// Splits the quad along the diagonal a-c, so the corners must be given in order around the edge;
// swapping two would fold it over.
void Quad(std::vector<detail::FlatVertex>& out, const detail::FlatVertex& a,
          const detail::FlatVertex& b, const detail::FlatVertex& c, const detail::FlatVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// Keeps references only: the cache, the UI renderer and the counters must outlive this object.
SceneRenderer::SceneRenderer(detail::GpuCache& cache, UiRenderer& ui, RenderStats& stats)
    : cache_(cache), ui_(ui), stats_(stats) {}

// Deleting OpenGL objects needs their context to be current, so this has to run before the context
// goes away. A zero name means the object was not created.
SceneRenderer::~SceneRenderer() {
    if (skyVao_ != 0)
        gl::DeleteVertexArrays(1, &skyVao_);
    if (shadowFbo_ != 0)
        gl::DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_ != 0)
        gl::DeleteTextures(1, &shadowTexture_);
}

// Stops at the first program that does not build, leaving its message in `error`.
bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(detail::shaders::kLitVertex, detail::shaders::kLitFragment, error) ||
        !depth_.Build(detail::shaders::kDepthVertex, detail::shaders::kDepthFragment, error) ||
        !sky_.Build(detail::shaders::kSkyVertex, detail::shaders::kSkyFragment, error))
        return false;
    // The core profile does not draw without a bound vertex array, even when no vertex buffer is
    // used, so the sky triangle gets an empty one.
    gl::GenVertexArrays(1, &skyVao_);
    return true;
}

// The orthographic size is half the visible height: size 5 with aspect 2 shows x from -10 to 10
// and y from -5 to 5.
Matrix4x4 SceneRenderer::Projection(const Camera& camera, float aspect) {
    if (camera.orthographic()) {
        const float h = camera.orthographicSize();
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, camera.nearClipPlane(),
                                camera.farClipPlane());
    }
    return Matrix4x4::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(),
                                  camera.farClipPlane());
}

void SceneRenderer::BeginFrame(World& world) {
    // Last frame's pointers may belong to components that are gone by now, so every list is
    // emptied before collecting.
    items_.clear();
    lines_.clear();
    trails_.clear();
    particles_.clear();
    pointLights_.clear();
    sun_ = nullptr;
    World::Scope scope(world);
    Light* firstDirectional = nullptr;
    world.ForEachComponent(false, [&](Component& c) {
        if (!c.enabledActive())
            return true;
        // Lines and trails are tested before the general Renderer, so they reach DrawRibbons and
        // do not land in items_ as meshes.
        if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
            lines_.push_back(line);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(&c)) {
            trails_.push_back(trail);
        } else if (auto* renderer = dynamic_cast<Renderer*>(&c)) {
            // The matrix is taken once, so the shadow map and all cameras see the same pose. The
            // distance stays 0 here because it depends on the camera; DrawCamera fills it in.
            items_.push_back({renderer, renderer->transform().localToWorldMatrix(),
                              renderer->gameObject().layer(), 0});
        } else if (auto* system = dynamic_cast<ParticleSystem*>(&c)) {
            if (system->particleCount() > 0)
                particles_.push_back(system);
        } else if (auto* light = dynamic_cast<Light*>(&c)) {
            if (light->type() == LightType::Directional) {
                if (firstDirectional == nullptr)
                    firstDirectional = light;
            } else {
                // Every light that is not directional is handled as a point light.
                pointLights_.push_back(light);
            }
        }
        return true;
    });
    MediaSystem& media = MediaSystem::Of(world);
    Light* sun = media.renderSettings().sun.Get();
    // The sun named in the render settings wins while it is active; otherwise the first
    // directional light found stands in. With neither, sun_ is null and there are no shadows.
    sun_ = sun != nullptr && sun->isActiveAndEnabled() ? sun : firstDirectional;
    DisplaySettings& display = DisplaySettings::Of(world);
    mipLimit_ = display.textureMipmapLimit();
    // 0 means no shadows, 1 hard and 2 soft. Soft needs both sides to agree: a soft sun under a
    // display quality other than All gives 1.
    shadowMode_ = 0;
    if (sun_ != nullptr && sun_->shadows() != LightShadows::None &&
        display.shadows() != ShadowQuality::Disable) {
        shadowMode_ =
            sun_->shadows() == LightShadows::Soft && display.shadows() == ShadowQuality::All ? 2
                                                                                             : 1;
        // Reads items_, sun_ and their matrices, so it can only run after the walk above.
        DrawShadowMap(world);
    }
}

// Renders the casters' depth as seen from the sun into a square texture and leaves in
// shadowMatrix_ the transform from world space to that texture. Requires a non-null sun_.
void SceneRenderer::DrawShadowMap(World& world) {
    const int size = DisplaySettings::Of(world).qualityLevel() >= 3 ? 2048 : 1024;
    // The texture and framebuffer names are made once; only the storage is allocated again when
    // the quality level changes the size.
    if (shadowSize_ != size) {
        if (shadowTexture_ == 0) {
            gl::GenTextures(1, &shadowTexture_);
            gl::GenFramebuffers(1, &shadowFbo_);
        }
        gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                       GL_FLOAT, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns the result of testing a reference depth against the
        // stored one, not the depth itself. Linear filtering can then blend neighbouring results
        // into a softer edge.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                                 0);
        shadowSize_ = size;
    }
    // Around the main camera (or the first camera), a little ahead of it.
    World::Scope scope(world);
    Camera* eye = Camera::main();
    if (eye == nullptr) {
        const auto cameras = MediaSystem::Of(world).cameras();
        eye = cameras.empty() ? nullptr : cameras.front();
    }
    Vector3 focus(0, 0, 0);
    if (eye != nullptr) {
        Vector3 ahead = eye->transform().forward();
        // Flattened so that a camera tilted down still moves the covered square along the ground,
        // by 22.5 units. Without any camera the square is centred on the origin.
        ahead.y = 0;
        focus = eye->transform().position() + ahead.normalized() * (kShadowReach * 0.5f);
    }
    // Snap to whole texels so the shadows do not crawl as the camera moves.
    const Quaternion rotation = sun_->transform().rotation();
    const float texel = 2 * kShadowReach / static_cast<float>(shadowSize_);
    // Snapping has to happen in the light's own axes, where texels line up with x and y. At size
    // 1024 a texel is 90 / 1024 = 0.0879 units, so x = 1.0 becomes 11 texels, 0.967. Depth along z
    // needs no snapping, as it does not shift the texel grid.
    Vector3 inLight = Quaternion::Inverse(rotation) * focus;
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    focus = rotation * inLight;
    // The light's eye sits 100 units back and the far plane is at 200, which puts the focus in the
    // middle of the depth range. Casters farther than that towards the sun are cut off.
    const Vector3 eyeAt = focus - rotation * Vector3::forward * (kShadowDepth * 0.5f);
    // The world's forward is +z while OpenGL looks along -z, hence the flipped z axis.
    const Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1)) *
                           Matrix4x4::TRS(eyeAt, rotation, Vector3::one).inverse();
    const Matrix4x4 projection = Matrix4x4::Ortho(-kShadowReach, kShadowReach, -kShadowReach,
                                                  kShadowReach, 0.1f, kShadowDepth);
    const Matrix4x4 viewProj = projection * view;
    // Moves clip coordinates from -1..1 to the 0..1 that texture lookups and stored depths use: -1
    // becomes 0, 0 becomes 0.5 and 1 stays 1. The vectors are columns, so the last one is the
    // offset.
    const Matrix4x4 bias(Vector4(0.5f, 0, 0, 0), Vector4(0, 0.5f, 0, 0), Vector4(0, 0, 0.5f, 0),
                         Vector4(0.5f, 0.5f, 0.5f, 1));
    shadowMatrix_ = bias * viewProj;

    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::Viewport(0, 0, shadowSize_, shadowSize_);
    // Clearing obeys both the scissor box and the depth mask, so either one left over from earlier
    // drawing could keep old depths in the map.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ClearDepth(1.0);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Both sides of a triangle cast, so open or single-sided meshes throw a shadow whichever way
    // they face the sun.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that a lit surface does not shadow
    // itself in stripes through rounding.
    gl::PolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uViewProj", viewProj);
    const int mask = sun_->cullingMask();
    // Meshes set to ShadowsOnly pass this test and are drawn here, while DrawCamera leaves them
    // out. The mask has one bit per layer: 5 lets layers 0 and 2 cast.
    for (const Item& item : items_) {
        if (item.renderer->shadowCastingMode() == ShadowCastingMode::Off ||
            (mask & (1 << item.layer)) == 0 || SeeThrough(item.renderer->sharedMaterial().get()))
            continue;
        const detail::GpuMesh* mesh = cache_.Mesh(
            item.renderer->gameObject().GetComponent<MeshFilter>(), MeshNameOf(*item.renderer));
        if (mesh == nullptr)
            continue;
        depth_.Set("uModel", item.model);
        gl::BindVertexArray(mesh->vao);
        gl::DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCasters;
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindVertexArray(0);
    // Goes back to the window's own framebuffer, which DrawCamera relies on, as it binds none
    // itself.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Clears the depth in either case; the colour comes from the skybox material or, without one, from
// the camera's background colour.
void SceneRenderer::DrawSky(const Camera& camera, const Matrix4x4& viewProj) {
    const RenderSettingsState& settings = MediaSystem::Of(camera.world()).renderSettings();
    const Material* sky = settings.skybox.get();
    if (sky == nullptr) {
        const Color c = camera.backgroundColor();
        gl::ClearColor(c.r, c.g, c.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    // Each colour falls back on its own. Without a horizon colour the zenith is mixed half with
    // white: (0.2, 0.4, 0.8) gives (0.6, 0.7, 0.9).
    const Color zenith =
        sky->HasProperty("_SkyTint") ? sky->GetColor("_SkyTint") : MaterialColor(sky);
    const Color horizon = sky->HasProperty("_HorizonColor")
                              ? sky->GetColor("_HorizonColor")
                              : Color::Lerp(zenith, Color::white, 0.5f);
    const Color ground = sky->HasProperty("_GroundColor") ? sky->GetColor("_GroundColor")
                                                          : Color(0.37f, 0.35f, 0.32f);
    sky_.Use();
    sky_.Set("uInverseViewProj", viewProj.inverse());
    sky_.Set("uZenith", Rgb(zenith));
    sky_.Set("uHorizon", Rgb(horizon));
    sky_.Set("uGround", Rgb(ground));
    // With the depth test off OpenGL writes no depth either, so the sky stays behind everything
    // drawn later. DrawCamera switches the test and culling on again.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(skyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    gl::BindVertexArray(0);
}

// Uniforms go to the program in use, so lit_ must be current when this is called.
void SceneRenderer::SetLighting(const Camera& camera) {
    const RenderSettingsState& s = MediaSystem::Of(camera.world()).renderSettings();
    Color ambient = s.ambientLight;
    // Trilight is reduced to one colour halfway between sky and equator.
    if (s.ambientMode == AmbientMode::Trilight)
        ambient = Color::Lerp(s.ambientSkyColor, s.ambientEquatorColor, 0.5f);
    lit_.Set("uAmbient", Rgb(ambient, s.ambientIntensity));
    if (sun_ != nullptr) {
        // Negated so that it points towards the sun: light shining straight down, (0, -1, 0),
        // gives (0, 1, 0).
        lit_.Set("uSunDirection", -(sun_->transform().rotation() * Vector3::forward).normalized());
        lit_.Set("uSunColor", Rgb(sun_->color(), sun_->intensity()));
    } else {
        // A black sun adds no light; the direction still has length 1, so calculations with it
        // stay valid.
        lit_.Set("uSunDirection", Vector3(0, 1, 0));
        lit_.Set("uSunColor", Vector3(0, 0, 0));
    }
    // The nearest point lights whose range reaches the camera's surroundings.
    const Vector3 eye = camera.transform().position();
    // Sorts a copy, since each camera needs its own order. Squared distances compare the same as
    // distances and save the root; with six lights the two farthest drop out.
    std::vector<Light*> lights = pointLights_;
    std::sort(lights.begin(), lights.end(), [&](Light* a, Light* b) {
        return (a->transform().position() - eye).sqrMagnitude() <
               (b->transform().position() - eye).sqrMagnitude();
    });
    const int count = std::min<int>(kMaxPointLights, static_cast<int>(lights.size()));
    float positions[kMaxPointLights * 4] = {};
    float colors[kMaxPointLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const Vector3 p = lights[static_cast<std::size_t>(i)]->transform().position();
        const Light& l = *lights[static_cast<std::size_t>(i)];
        positions[i * 4 + 0] = p.x;
        positions[i * 4 + 1] = p.y;
        positions[i * 4 + 2] = p.z;
        // The fourth number carries the range, held at 0.01 or more so that a range of 0 does not
        // reach the shader.
        positions[i * 4 + 3] = std::max(l.range(), 0.01f);
        colors[i * 4 + 0] = l.color().r * l.intensity();
        colors[i * 4 + 1] = l.color().g * l.intensity();
        colors[i * 4 + 2] = l.color().b * l.intensity();
        colors[i * 4 + 3] = 1;
    }
    lit_.Set("uPointCount", count);
    gl::Uniform4fv(lit_.Location("uPointPosition"), kMaxPointLights, positions);
    gl::Uniform4fv(lit_.Location("uPointColor"), kMaxPointLights, colors);
    lit_.Set("uCameraPosition", eye);
    lit_.Set("uFogMode", s.fog ? static_cast<int>(s.fogMode) : 0);
    lit_.Set("uFogParams", s.fogStartDistance, s.fogEndDistance, s.fogDensity, 0.0f);
    lit_.Set("uFogColor", Rgb(s.fogColor));
    // When shadowMode_ is 0 this matrix may date from an earlier frame; DrawMesh then sends shadow
    // mode 0 with every mesh.
    lit_.Set("uShadowMatrix", shadowMatrix_);
    lit_.Set("uTexture", 0);
    lit_.Set("uShadowMap", 1);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowMode_ != 0 ? shadowTexture_ : 0);
    // DrawMesh binds its texture without choosing a unit, so unit 0 must be the active one again,
    // or it would replace the shadow map.
    gl::ActiveTexture(GL_TEXTURE0);
}

// Relies on DrawCamera for the program, lighting and blend state, and sets only what differs per
// mesh. An item whose mesh the cache cannot supply is skipped and not counted.
void SceneRenderer::DrawMesh(const Item& item, bool receiveShadows) {
    const detail::GpuMesh* mesh = cache_.Mesh(
        item.renderer->gameObject().GetComponent<MeshFilter>(), MeshNameOf(*item.renderer));
    if (mesh == nullptr)
        return;
    const std::shared_ptr<Material> material = item.renderer->sharedMaterial();
    lit_.Set("uModel", item.model);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: where
    // x is stretched by 2, the normal's x is halved.
    lit_.Set("uNormalModel", item.model.inverse().transpose());
    lit_.Set("uColor", MaterialColor(material.get()));
    Vector2 scale(1, 1);
    Vector2 offset(0, 0);
    std::shared_ptr<Texture2D> texture;
    if (material) {
        texture = material->mainTexture();
        scale = material->mainTextureScale();
        offset = material->mainTextureOffset();
    }
    lit_.Set("uUvTransform", scale.x, scale.y, offset.x, offset.y);
    gl::BindTexture(GL_TEXTURE_2D, cache_.Texture(texture, mipLimit_));
    // A mesh receives shadows only if the pass, its renderer and the frame's shadow mode all allow
    // it.
    lit_.Set("uShadowMode", receiveShadows && item.renderer->receiveShadows() ? shadowMode_ : 0);
    // A mirrored transform turns the triangles' winding around.
    gl::FrontFace(item.model.determinant() < 0 ? GL_CCW : GL_CW);
    gl::BindVertexArray(mesh->vao);
    gl::DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.meshes;
}

// Sets the state it depends on itself, because the shadow pass, the sky and an earlier camera
// leave different settings behind.
void SceneRenderer::DrawCamera(const Camera& camera, const Rect& viewport,
                               const std::vector<const UiBatch*>& worldCanvases) {
    const GLint x = static_cast<GLint>(std::lround(viewport.x));
    const GLint y = static_cast<GLint>(std::lround(viewport.y));
    // At least one pixel each way, so the aspect ratio below cannot divide by zero.
    const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(viewport.width)));
    const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(viewport.height)));
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
    // Clearing ignores the viewport but obeys the scissor box, so this keeps a camera with a
    // partial viewport from wiping its neighbours.
    gl::Enable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ClearDepth(1.0);
    ++stats_.cameras;

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProj =
        Projection(camera, static_cast<float>(w) / static_cast<float>(h)) * view;
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            DrawSky(camera, viewProj);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor();
            gl::ClearColor(c.r, c.g, c.b, 1);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours of cameras drawn before, so this one appears on top of their picture.
        case CameraClearFlags::Depth:
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const Vector3 eye = camera.transform().position();
    std::vector<Item> opaque;
    std::vector<Item> clear;
    // Copies each item, because the distance written into it is valid for this camera only.
    for (Item item : items_) {
        if ((camera.cullingMask() & (1 << item.layer)) == 0 ||
            item.renderer->shadowCastingMode() == ShadowCastingMode::ShadowsOnly)
            continue;
        item.distance = (item.model.GetPosition() - eye).sqrMagnitude();
        (SeeThrough(item.renderer->sharedMaterial().get()) ? clear : opaque).push_back(item);
    }
    // Blending needs the far surfaces first. The stable sort keeps equally distant items in the
    // same order from frame to frame, which avoids flicker; opaque items need no sorting because
    // the depth test settles them.
    std::stable_sort(clear.begin(), clear.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });

    // Must come after the clear above, as DrawSky puts its own program in use, and before any lit_
    // uniform is set.
    lit_.Use();
    lit_.Set("uViewProj", viewProj);
    SetLighting(camera);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);
    for (const Item& item : opaque)
        DrawMesh(item, true);
    gl::Enable(GL_BLEND);
    // Alpha is combined separately so the picture's own coverage is not lowered: 0.5 drawn over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against the opaque depths but write none, so they do not
    // hide what is blended after them.
    gl::DepthMask(GL_FALSE);
    for (const Item& item : clear)
        DrawMesh(item, false);
    // Depth writing has to be back on before the next depth clear, and the winding is reset in
    // case the last mesh was mirrored.
    gl::DepthMask(GL_TRUE);
    gl::FrontFace(GL_CW);
    gl::BindVertexArray(0);

    DrawRibbons(camera, viewProj);
    DrawParticles(camera, viewProj);
    for (const UiBatch* batch : worldCanvases)
        ui_.Draw(*batch, viewProj);
    gl::Disable(GL_SCISSOR_TEST);
}

// Gathers the segments of lines and trails into one vertex list and draws them in a single call.
void SceneRenderer::DrawRibbons(const Camera& camera, const Matrix4x4& viewProj) {
    std::vector<detail::FlatVertex> vertices;
    const Vector3 eye = camera.transform().position();
    // A strip through `points` facing the camera, `width(t)` wide.
    auto strip = [&](const std::vector<Vector3>& points, auto width, auto color,
                     const Color& tint) {
        const std::size_t n = points.size();
        if (n < 2)
            return;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Vector3 a = points[i];
            const Vector3 b = points[i + 1];
            const Vector3 along = b - a;
            // Two points in the same place give no direction to build a side from.
            if (along.sqrMagnitude() < 1e-10f)
                continue;
            // At right angles to both the segment and the line of sight, so the strip turns its
            // flat side to the camera. It vanishes when the segment points straight at the eye,
            // and such a segment is skipped.
            Vector3 side = Vector3::Cross(along, eye - (a + b) * 0.5f);
            if (side.sqrMagnitude() < 1e-10f)
                continue;
            side = side.normalized();
            // Position along the strip counts points, not length: five points get 0, 0.25, 0.5,
            // 0.75 and 1, however far apart they are.
            const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
            const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const Vector3 sa = side * (width(ta) * 0.5f);
            const Vector3 sb = side * (width(tb) * 0.5f);
            Color ca = color(ta);
            Color cb = color(tb);
            ca = Color(ca.r * tint.r, ca.g * tint.g, ca.b * tint.b, ca.a * tint.a);
            cb = Color(cb.r * tint.r, cb.g * tint.g, cb.b * tint.b, cb.a * tint.a);
            Quad(vertices, Flat(a - sa, 0, ta, ca), Flat(a + sa, 1, ta, ca),
                 Flat(b + sb, 1, tb, cb), Flat(b - sb, 0, tb, cb));
        }
    };
    for (LineRenderer* line : lines_) {
        if ((camera.cullingMask() & (1 << line->gameObject().layer())) == 0)
            continue;
        // A copy, so that the change to world space and the closing point below do not alter the
        // renderer's own points.
        std::vector<Vector3> points = line->positions();
        if (!line->useWorldSpace()) {
            const Matrix4x4 m = line->transform().localToWorldMatrix();
            for (Vector3& p : points)
                p = m.MultiplyPoint3x4(p);
        }
        // Repeats the first point to close the ring. Two points are left alone, as closing them
        // would only draw the same segment back again.
        if (line->loop() && points.size() > 2)
            points.push_back(points.front());
        strip(
            points, [&](float t) { return line->WidthAt(t); },
            [&](float t) { return line->ColorAt(t); }, MaterialColor(line->sharedMaterial().get()));
        ++stats_.lines;
    }
    for (TrailRenderer* trail : trails_) {
        const int n = trail->positionCount();
        std::vector<Vector3> points;
        for (int i = 0; i < n; ++i)
            points.push_back(trail->GetPosition(i));
        // Oldest first: the end of the trail first, its head (start) last.
        strip(
            points,
            [&](float t) {
                // t runs from the oldest point to the head: with end width 0 and start width 0.4,
                // t = 0.25 gives 0.1.
                return trail->endWidth() + (trail->startWidth() - trail->endWidth()) * t;
            },
            [&](float t) { return Color::Lerp(trail->endColor(), trail->startColor(), t); },
            MaterialColor(trail->sharedMaterial().get()));
        ++stats_.lines;
    }
    ui_.DrawTriangles(vertices, cache_.White(), viewProj);
}

// Builds one camera-facing square per particle and draws all systems in a single call.
void SceneRenderer::DrawParticles(const Camera& camera, const Matrix4x4& viewProj) {
    std::vector<detail::FlatVertex> vertices;
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    for (ParticleSystem* system : particles_) {
        const bool local = system->main().simulationSpace == ParticleSystemSimulationSpace::Local;
        const Matrix4x4 m = system->transform().localToWorldMatrix();
        for (const Particle& p : system->particles()) {
            // Local particles move with their system's transform; the others already hold world
            // positions.
            const Vector3 at = local ? m.MultiplyPoint3x4(p.position) : p.position;
            // Works on a copy of the start colour. A particle with a lifetime of 5 keeps its full
            // alpha until 1 is left; at 0.5 left it has half.
            Color c = p.startColor;
            // Fade out over the last fifth of the particle's life.
            if (p.startLifetime > 0)
                c.a *= std::clamp(p.remainingLifetime / (p.startLifetime * 0.2f), 0.0f, 1.0f);
            const float half = p.startSize * 0.5f;
            const float angle = p.rotation * Mathf::Deg2Rad;
            // Turns the camera's two axes by the particle's angle: at 90 degrees r points along up
            // and u against right, so the square spins but keeps facing the camera.
            const Vector3 r = (right * std::cos(angle) + up * std::sin(angle)) * half;
            const Vector3 u = (up * std::cos(angle) - right * std::sin(angle)) * half;
            Quad(vertices, Flat(at - r - u, 0, 0, c), Flat(at - r + u, 0, 1, c),
                 Flat(at + r + u, 1, 1, c), Flat(at + r - u, 1, 0, c));
            // Counted for every camera that draws it, so two cameras double the figure.
            ++stats_.particles;
        }
    }
    ui_.DrawTriangles(vertices, cache_.Spot(), viewProj);
}

}  // namespace sk

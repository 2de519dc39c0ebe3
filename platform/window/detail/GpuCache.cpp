/*
 * Turns meshes, pictures, sprites and the font atlas into GL objects on first request and hands
 * out the same ones until their source changes. Meshes built in code are compared by a hash of
 * their geometry, pictures by their apply count and mip limit, the atlas by its dirty flag and
 * generation. Requests stamp meshes and pictures with the current frame number, and EndFrame
 * advances that number and frees what has long gone unused. Built-in meshes and sprites stay until
 * the cache is destroyed. Everything here needs the GL context current, destructors included.
 */
#include "platform/window/detail/GpuCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/device/Png.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/Texture2D.h"
#include "platform/window/FontAtlas.h"

namespace sk::detail {

// Can be called again on the same mesh: the GL objects are made once and only their contents are
// replaced.
void GpuMesh::Upload(const MeshData& data) {
    if (vao == 0) {
        gl::GenVertexArrays(1, &vao);
        gl::GenBuffers(1, &vbo);
        gl::GenBuffers(1, &ibo);
    }
    std::vector<float> interleaved;
    // Eight floats per vertex: position, normal, uv. That makes a stride of 32 bytes, with the
    // normal at byte 12 and the uv at byte 24.
    interleaved.reserve(data.positions.size() * 8);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3& p = data.positions[i];
        // Normals and uvs may be shorter than the positions; the missing ones become straight up
        // and (0, 0).
        const Vector3 n = i < data.normals.size() ? data.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < data.uvs.size() ? data.uvs[i] : Vector2(0, 0);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    gl::BindVertexArray(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                   interleaved.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound first; drawing then needs only
    // the vertex array.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding does not end up in this mesh.
    gl::BindVertexArray(0);
    indexCount = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::Release() {
    if (vao != 0) {
        gl::DeleteVertexArrays(1, &vao);
        gl::DeleteBuffers(1, &vbo);
        gl::DeleteBuffers(1, &ibo);
    }
    // Zero ids make a repeated Release harmless and let Upload start afresh.
    vao = vbo = ibo = 0;
    indexCount = 0;
}

// Records the vertex layout once; Upload later replaces only the buffer's contents. The attribute
// numbers 0 to 3 must match the shaders' inputs, and a changed FlatVertex field needs its
// component count changed here.
FlatStream::FlatStream() {
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(FlatVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(FlatVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(FlatVertex, clip)));
    gl::BindVertexArray(0);
}

FlatStream::~FlatStream() {
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteBuffers(1, &vbo_);
}

// Leaves the vertex array bound, so the caller can draw straight away. New storage on each call
// lets the driver keep the old data for draws still under way.
void FlatStream::Upload(const std::vector<FlatVertex>& vertices) {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                   vertices.data(), GL_STREAM_DRAW);
}

// The caller owns the returned id. The texture stays bound to the active unit, replacing what was
// bound there. Rows are expected bottom first.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool repeat, bool smooth) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Neither filter uses mipmaps, as only level 0 is uploaded.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    return id;
}

GpuCache::GpuCache(std::filesystem::path spriteFolder) : spriteFolder_(std::move(spriteFolder)) {}

GpuCache::~GpuCache() {
    for (auto& [name, mesh] : builtIn_)
        mesh.Release();
    for (auto& [filter, mesh] : code_)
        mesh.mesh.Release();
    // Textures registered by name are not deleted here: the cache only borrows them.
    for (auto& [texture, picture] : pictures_)
        gl::DeleteTextures(1, &picture.id);
    for (auto& [name, id] : sprites_)
        if (id != 0)
            gl::DeleteTextures(1, &id);
    for (GLuint id : {white_, spot_, font_})
        if (id != 0)
            gl::DeleteTextures(1, &id);
}

namespace {

// Hashes the vertices and triangle indices, so geometry edited in place is noticed without the
// filter having to report it. The cost grows with the mesh and is paid on each request.
std::uint64_t Signature(const MeshFilter& filter) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint32_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const Vector3& v : filter.vertices()) {
        for (float f : {v.x, v.y, v.z}) {
            std::uint32_t bits = 0;
            // Hashes the exact bits of the float, so even a tiny move changes the input.
            std::memcpy(&bits, &f, sizeof bits);
            mix(bits);
        }
    }
    for (int i : filter.triangles())
        mix(static_cast<std::uint32_t>(i));
    return h;
}

}  // namespace

// Triangles set in code win over names; then comes the filter's own mesh name, then the given one.
// Returns null when there is nothing to draw.
const GpuMesh* GpuCache::Mesh(const MeshFilter* filter, const std::string& meshName) {
    if (filter != nullptr && !filter->triangles().empty()) {
        CodeMesh& entry = code_[filter];
        entry.lastUse = frame_;
        const std::uint64_t signature = Signature(*filter);
        // The hash alone decides whether the buffers are current, which also covers a new filter
        // at the address of an old one.
        if (entry.mesh.vao == 0 || entry.signature != signature) {
            entry.mesh.Upload(
                PrimitiveMeshes::FromTriangles(filter->vertices(), filter->triangles()));
            entry.signature = signature;
        }
        return &entry.mesh;
    }
    const std::string& name =
        filter != nullptr && !filter->meshName().empty() ? filter->meshName() : meshName;
    if (auto it = builtIn_.find(name); it != builtIn_.end())
        return it->second.indexCount > 0 ? &it->second : nullptr;
    // The entry is created before the lookup, so an unknown name is searched for only once.
    GpuMesh& mesh = builtIn_[name];
    if (const MeshData* data = PrimitiveMeshes::Find(name))
        mesh.Upload(*data);
    // Unknown names stay empty: nothing is drawn for them.
    return mesh.indexCount > 0 ? &mesh : nullptr;
}

GLuint GpuCache::White() {
    if (white_ == 0) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        // Repeats, so any texture coordinate gives white and untextured shapes can use the same
        // shader.
        white_ = MakeTexture(1, 1, px, true, false);
    }
    return white_;
}

// A soft round white dot, made once, whose alpha falls from the middle to zero at the edge.
GLuint GpuCache::Spot() {
    if (spot_ == 0) {
        constexpr int kSide = 32;
        std::vector<std::uint8_t> px(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Pixel centres mapped to -1..1: column 0 gives -0.96875 and column 16 gives
                // 0.03125.
                const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
                // Corners lie further than 1 from the middle, so the clamp keeps them at zero
                // instead of letting the square below turn them visible again.
                const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &px[static_cast<std::size_t>((y * kSide + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // Squaring softens the rim: halfway out a is 0.5, which is stored as 63 rather
                // than 127.
                p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
            }
        }
        spot_ = MakeTexture(kSide, kSide, px.data(), false, true);
    }
    return spot_;
}

GLuint GpuCache::Texture(const std::shared_ptr<Texture2D>& texture, int mipLimit) {
    if (!texture)
        return White();
    Picture& p = pictures_[texture.get()];
    p.lastUse = frame_;
    // The map is keyed by address, which can be reused after a picture dies, so the weak pointer
    // confirms it is the same one. A new entry also comes through here, as its source is still
    // empty.
    if (p.source.lock() != texture) {
        // Another picture now lives at this address.
        if (p.id != 0)
            gl::DeleteTextures(1, &p.id);
        p = Picture{texture, -1, -1, 0, frame_};
    }
    // Pixel changes count only once the picture's apply count moves.
    if (p.id != 0 && p.applied == texture->applyCount() && p.mipLimit == mipLimit)
        return p.id;
    if (p.id != 0)
        gl::DeleteTextures(1, &p.id);
    p.applied = texture->applyCount();
    p.mipLimit = mipLimit;
    const std::vector<Color32> pixels = texture->GetPixels32();
    // Limits 0 to 3 give steps of 1, 2, 4 and 8. A 256x100 picture at limit 2 becomes 64x25, and
    // no side drops below one pixel.
    const int step = 1 << std::clamp(mipLimit, 0, 3);
    const int w = std::max(1, texture->width() / step);
    const int h = std::max(1, texture->height() / step);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Takes one source pixel per step without averaging its neighbours.
            const Color32& c =
                pixels[static_cast<std::size_t>(std::min(y * step, texture->height() - 1)) *
                           texture->width() +
                       std::min(x * step, texture->width() - 1)];
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    }
    p.id = MakeTexture(w, h, rgba.data(), texture->wrapMode() == TextureWrapMode::Repeat,
                       texture->filterMode() != FilterMode::Point);
    return p.id;
}

// Loads a sprite from the folder on first use. Zero means there is no such picture.
GLuint GpuCache::Sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second;
    GLuint id = 0;
    // Names are content names: letters, digits, '_', '-' and '.' only, so a
    // name can never leave the sprite folder.
    const bool safe = !name.empty() && name.size() < 128 &&
                      std::all_of(name.begin(), name.end(),
                                  [](char c) {
                                      // The cast matters: isalnum is undefined for negative
                                      // values, which a plain char may hold for non-ASCII bytes.
                                      return std::isalnum(static_cast<unsigned char>(c)) ||
                                             c == '_' || c == '-' || (c == '.');
                                  }) &&
                      name.find("..") == std::string::npos;
    if (safe) {
        std::ifstream file(spriteFolder_ / (name + ".png"), std::ios::binary);
        if (file) {
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                                  std::istreambuf_iterator<char>());
            if (auto image = Png::Decode(bytes, nullptr)) {
                // PNG rows run top first; textures bottom first.
                std::vector<std::uint8_t> flipped(image->rgba.size());
                const std::size_t row = static_cast<std::size_t>(image->width) * 4;
                for (int y = 0; y < image->height; ++y)
                    std::copy_n(image->rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                                flipped.begin() +
                                    static_cast<std::ptrdiff_t>((image->height - 1 - y) * row));
                id = MakeTexture(image->width, image->height, flipped.data(), false, true);
            }
        }
    }
    // Failures are remembered as 0 too, so a missing file is not opened again on every frame; a
    // file added later is not picked up by this cache.
    sprites_.emplace(name, id);
    return id;
}

// The texture id stays the same for the cache's life; only the pixels are sent again, the whole
// atlas at a time.
GLuint GpuCache::Font(FontAtlas& atlas) {
    if (font_ == 0) {
        gl::GenTextures(1, &font_);
        gl::BindTexture(GL_TEXTURE_2D, font_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // The generation check also uploads when the number has moved but the dirty flag is clear.
    if (atlas.dirty() || fontGeneration_ != atlas.generation()) {
        gl::BindTexture(GL_TEXTURE_2D, font_);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // One byte per pixel, so shaders find the glyph coverage in the red channel.
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED,
                       GL_UNSIGNED_BYTE, atlas.pixels().data());
        atlas.ClearDirty();
        fontGeneration_ = atlas.generation();
    }
    return font_;
}

// An id of 0 removes the name. The texture still belongs to the caller, who must keep it alive
// while the name is registered.
void GpuCache::SetNamedTexture(const std::string& name, GLuint id) {
    if (id == 0)
        named_.erase(name);
    else
        named_[name] = id;
}

GLuint GpuCache::Named(const std::string& name) const {
    const auto it = named_.find(name);
    return it != named_.end() ? it->second : 0;
}

void GpuCache::EndFrame() {
    ++frame_;
    constexpr int kKeepFrames = 120;
    for (auto it = code_.begin(); it != code_.end();) {
        // Something last used in frame 10 is kept while the counter is at most 130 and freed when
        // it reaches 131.
        if (frame_ - it->second.lastUse > kKeepFrames) {
            it->second.mesh.Release();
            it = code_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture whose owner is gone is freed at once. Code meshes are held by plain address,
        // so only their age can tell.
        if (frame_ - it->second.lastUse > kKeepFrames || it->second.source.expired()) {
            gl::DeleteTextures(1, &it->second.id);
            // Erase returns the next entry, so the loop advances by itself only when nothing was
            // removed.
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sk::detail

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/PrimitiveMeshes.h"
#include "platform/window/detail/Gl.h"

namespace sk {
class FontAtlas;
class MeshFilter;
class Texture2D;
}  // namespace sk

namespace sk::detail {

// A mesh on the GPU: interleaved position, normal and uv, with indices.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    void Upload(const MeshData& data);
    void Release();
};

// Vertex of coloured, textured triangles (lines, particles, widgets).
struct FlatVertex {
    float position[3];
    float uv[2];
    float color[4];
    float clip[4];
};

// A stream of flat vertices rewritten every draw.
class FlatStream {
public:
    FlatStream();
    ~FlatStream();
    FlatStream(const FlatStream&) = delete;
    FlatStream& operator=(const FlatStream&) = delete;
    // Uploads the vertices and binds the stream's vertex array.
    void Upload(const std::vector<FlatVertex>& vertices);

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

// The GPU copies of what the scene draws, made on first use: the built-in
// meshes by name, meshes that code built (per filter, made again when their
// triangles change), textures (per picture, uploaded again after Apply),
// sprites read from the content folder by name, and the font atlas.
class GpuCache {
public:
    explicit GpuCache(std::filesystem::path spriteFolder);
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The mesh a renderer draws: the filter's own triangles, else the named
    // built-in one; nullptr when there is nothing to draw.
    const GpuMesh* Mesh(const MeshFilter* filter, const std::string& meshName);
    GLuint White();
    // A soft round spot for particles.
    GLuint Spot();
    // The picture's texture, `mipLimit` halvings smaller (at most 3).
    GLuint Texture(const std::shared_ptr<Texture2D>& texture, int mipLimit);
    // A sprite by name (content/sprites/NAME.png); 0 when there is none.
    GLuint Sprite(const std::string& name);
    GLuint Font(FontAtlas& atlas);
    // Pictures that cameras draw into, found by their texture's name (raw
    // images show them); 0 clears the name.
    void SetNamedTexture(const std::string& name, GLuint id);
    GLuint Named(const std::string& name) const;
    // Forgets meshes of filters and textures not used for a while.
    void EndFrame();

private:
    struct CodeMesh {
        std::uint64_t signature = 0;
        GpuMesh mesh;
        int lastUse = 0;
    };
    struct Picture {
        std::weak_ptr<Texture2D> source;
        int applied = -1;
        int mipLimit = -1;
        GLuint id = 0;
        int lastUse = 0;
    };

    std::filesystem::path spriteFolder_;
    std::map<std::string, GpuMesh, std::less<>> builtIn_;
    std::unordered_map<const MeshFilter*, CodeMesh> code_;
    std::unordered_map<const Texture2D*, Picture> pictures_;
    std::map<std::string, GLuint, std::less<>> sprites_;
    std::map<std::string, GLuint, std::less<>> named_;
    GLuint white_ = 0;
    GLuint spot_ = 0;
    GLuint font_ = 0;
    int fontGeneration_ = -1;
    int frame_ = 0;
};

// Makes an RGBA8 texture from rows bottom first.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool repeat, bool smooth);

}  // namespace sk::detail

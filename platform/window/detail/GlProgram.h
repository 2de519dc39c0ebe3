/*
 * Wraps one GL program object and sets its uniforms by name, asking the driver for each location
 * only once. The setters act on the program currently in use, so Use comes before Set.
 */
#pragma once

#include <string>
#include <unordered_map>

#include "platform/base/Color.h"
#include "platform/base/Matrix4x4.h"
#include "platform/base/Vector3.h"
#include "platform/window/detail/Gl.h"

namespace sk::detail {

// A linked shader program with its uniform locations looked up by name once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    // The object owns its program id; a copy would delete the same program twice.
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's words in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { gl::UseProgram(id_); }
    GLuint id() const { return id_; }

    GLint Location(const char* name);
    void Set(const char* name, int value) { gl::Uniform1i(Location(name), value); }
    void Set(const char* name, float value) { gl::Uniform1f(Location(name), value); }
    void Set(const char* name, const Vector3& v) { gl::Uniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const Color& c) {
        gl::Uniform4f(Location(name), c.r, c.g, c.b, c.a);
    }
    void Set(const char* name, float x, float y, float z, float w) {
        gl::Uniform4f(Location(name), x, y, z, w);
    }
    void Set(const char* name, const Matrix4x4& m) {
        // No transposing: the matrix data has to be in the column-major order GL reads.
        gl::UniformMatrix4fv(Location(name), 1, GL_FALSE, m.data());
    }

private:
    GLuint id_ = 0;
    // Valid for one link only, since linking may assign other locations.
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace sk::detail

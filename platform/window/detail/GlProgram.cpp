/*
 * Compiles two shader stages, links them into a program and remembers uniform locations by name.
 * Build must succeed before the program is used or a location is asked for, and errors come back
 * as text with the failing stage in front.
 */
#include "platform/window/detail/GlProgram.h"

#include <vector>

namespace sk::detail {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so data() points at a terminated string even when the driver reports
        // an empty log.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
        gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0)
        gl::DeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        gl::DeleteShader(vs);
        return false;
    }
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, vs);
    gl::AttachShader(id_, fs);
    gl::LinkProgram(id_);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    // The failed program keeps its id, and the destructor deletes it.
    if (ok == 0) {
        char log[1024] = {};
        gl::GetProgramInfoLog(id_, sizeof(log), nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    return true;
}

GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end())
        return it->second;
    const GLint location = gl::GetUniformLocation(id_, name);
    // A name the program does not use gives -1, which is remembered too; glUniform calls ignore
    // that location.
    locations_.emplace(name, location);
    return location;
}

}  // namespace sk::detail
